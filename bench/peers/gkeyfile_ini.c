// SPDX-License-Identifier: BSD-3-Clause
/* GLib's GKeyFile on the INI files of bench/compare (see ini_peer.h for the figures). */
#include <glib.h>

#include "ini_peer.h"

void *peer_load(const char *path)
{
    GKeyFile *file = g_key_file_new();
    if (!g_key_file_load_from_file(file, path, G_KEY_FILE_NONE, NULL)) return NULL;
    return file;
}

double peer_query(void *document, const char *section, const char *key)
{
    return g_key_file_get_double(document, section, key, NULL);
}

int main(int argc, char **argv) { return peer_main(argc, argv); }
