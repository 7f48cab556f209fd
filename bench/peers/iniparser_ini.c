// SPDX-License-Identifier: BSD-3-Clause
/* iniparser on the INI files of bench/compare (see ini_peer.h for the figures). Its keys are
 * "section:key"; joining the two names is part of every query, as it is for its users. */
#include <iniparser.h>
#include <string.h>

#include "ini_peer.h"

void *peer_load(const char *path) { return iniparser_load(path); }

double peer_query(void *document, const char *section, const char *key)
{
    char joined[128];
    const size_t sectionLength = strlen(section), keyLength = strlen(key);
    memcpy(joined, section, sectionLength);
    joined[sectionLength] = ':';
    memcpy(joined + sectionLength + 1, key, keyLength + 1);
    return iniparser_getdouble(document, joined, 0.0);
}

int main(int argc, char **argv) { return peer_main(argc, argv); }
