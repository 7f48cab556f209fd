// SPDX-License-Identifier: BSD-3-Clause
// zrfile ini: the listing of an INI file, and the value a model gets for one key, with hints when
// it gets none.
#include "ini_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZR_INIFile.h"
#include "command_line.h"
#include "ini_document_listing.h"
#include "ini_hints.h"
#include "text_forms.h"
#include "tool_support.h"

namespace zrfile {
namespace {

// Turns the arguments after "ini" into a request and either lists a file's sections and pairs or
// looks up one key and prints its value. One positional argument selects the listing, three select
// the query, and both load the file through the library before anything is printed to standard
// output. The listing comes from the inspected records, while the query asks the loaded handle.
// When a query yields no value or a strict conversion is refused, the hint functions look again at
// the records or the handle to say why. Usage errors and library errors leave as exceptions; a
// missing value is an exit status.
enum class ValueKind { string, real, integer, boolean };

// kindGiven and strictGiven tell an explicit option from a default, which the values alone cannot:
// "--string" leaves kind as it was, yet runIniCommand must still refuse it without SECTION and
// KEY.
struct IniRequest {
    std::vector<std::string> positional;  // FILE [SECTION KEY]
    ValueKind kind = ValueKind::string;
    bool kindGiven = false;
    bool strictGiven = false;
    bool strict = true;  // as the package's getReal and getInteger default
    bool json = false;
    uint64_t copyLimit = kDefaultCopyLimit;
};

// Lookup failures arrive as warnings, which the host handler prints as the model would see them.
constexpr int kWarningSeverity = 3;
// For the listing, which asks the handle for no key and so has no lookup failure to show.
constexpr int kSilentSeverity = 1;
constexpr size_t kNamesInHint = 3;

using IniHandle = std::unique_ptr<void, void (*)(void *)>;

// The returned handle owns the document and destroys it through ZR_destroyINI. A load that fails
// prints its hints here, and the same exception then goes on to the caller, so both the listing
// and the query report it alike.
IniHandle loadIni(const InputFile &file, int severity)
{
    flushBeforeLibraryCall();
    try {
        return IniHandle(ZR_createINI(file.path(), 0, severity), ZR_destroyINI);
    } catch (const LibraryError &) {
        hintWhyNotReadable(file);
        hintUnreadableLine(file);
        throw;
    }
}

// Repeating one kind is accepted, two different kinds are not. After "--string --real" kindGiven
// is set and string differs from real, so it throws, although string is also the default.
void chooseKind(IniRequest *request, ValueKind kind)
{
    if (request->kindGiven && request->kind != kind)
        throw UsageError{"choose one of --real, --int, --string, --boolean"};
    request->kind = kind;
    request->kindGiven = true;
}

// The enumerators are compared with option.index, so their order must be that of kIniOptions:
// kStrict is 4, and "strict" is the entry at index 4. Add or move an option in both places.
enum IniOption { kReal, kInt, kString, kBoolean, kStrict, kNoStrict, kJson, kCopyLimit };

const std::vector<OptionDefinition> kIniOptions = {
    {"real", 'r', false},    {"int", 'i', false},     {"string", 's', false},
    {"boolean", 'B', false}, {"strict", 0, false},    {"no-strict", 'N', false},
    {"json", 'j', false},    {"copy-limit", 0, true},
};

IniRequest readRequest(int count, char **words)
{
    IniRequest request;
    CommandLine arguments(count, words, kIniOptions);
    GivenOption option;
    while (arguments.next(&option)) {
        switch (option.index) {
        case kReal: chooseKind(&request, ValueKind::real); break;
        case kInt: chooseKind(&request, ValueKind::integer); break;
        case kString: chooseKind(&request, ValueKind::string); break;
        case kBoolean: chooseKind(&request, ValueKind::boolean); break;
        case kStrict:
        case kNoStrict:
            request.strictGiven = true;
            // The last of the two options wins: "--strict --no-strict" leaves strict false.
            request.strict = option.index == kStrict;
            break;
        case kJson: request.json = true; break;
        // This is kCopyLimit. A new option without a case of its own would also land here and have
        // its value parsed as a byte count.
        default: request.copyLimit = parseByteCount(option.value, option.name); break;
        }
    }
    request.positional = arguments.plain();
    // Only the upper bound is checked here; runIniCommand refuses counts 0 and 2, and relies on
    // this check to take whatever remains as FILE SECTION KEY.
    if (request.positional.size() > 3)
        throw UsageError{"too many arguments: " + request.positional[3]};
    return request;
}

// ---- the listing -----------------------------------------------------------------------------

std::string marksOf(const ListedPair &pair)
{
    std::vector<std::string> marks;
    if (!pair.value) marks.push_back("no value");
    if (pair.kind == zr::IniRecordKind::continuation) {
        // Takes the place of "repeated key", so a continuation line is not also reported as a
        // repetition.
        marks.push_back("continuation line");
    } else if (pair.repeated && !pair.readByQueries) {
        marks.push_back("repeated key");
    }
    if (pair.repeated && pair.readByQueries) marks.push_back("queries read this line");
    std::string text;
    // The first mark opens the parenthesis and later ones follow a comma, giving "  (no value,
    // repeated key)".
    for (const std::string &mark : marks) text += (text.empty() ? "  (" : ", ") + mark;
    return text.empty() ? text : text + ")";
}

void printListing(const IniListing &listing)
{
    for (const ListedSection &section : listing.sections) {
        puts(section.name.empty() ? "[]  (default section)"
                                  : ("[" + shownName(section.name) + "]").c_str());
        for (const ListedPair &pair : section.pairs) {
            printf("%6d  %s", pair.line, pair.key.empty() ? "\"\"" : shownName(pair.key).c_str());
            if (pair.value) printf(" = %s", quoted(*pair.value).c_str());
            // Ends the line begun by printf above, even when there are no marks and the text is
            // empty.
            puts(marksOf(pair).c_str());
        }
    }
}

const char *kindName(zr::IniRecordKind kind)
{
    switch (kind) {
    case zr::IniRecordKind::keyLine: return "key";
    case zr::IniRecordKind::continuation: return "continuation";
    case zr::IniRecordKind::keyWithoutSeparator: return "key without separator";
    }
    // Reached only for a value outside the enumerators. Without a default label, compilers can
    // warn when a new record kind has no case.
    return "";
}

void printListingAsJson(const std::string &fileName, const IniListing &listing)
{
    printf("{\n  \"file\": %s,\n  \"sections\": [", jsonString(fileName).c_str());
    for (size_t index = 0; index < listing.sections.size(); ++index) {
        const ListedSection &section = listing.sections[index];
        // The comma goes before each element but the first, so none trails the last one; the pairs
        // below follow the same scheme.
        printf("%s\n    {\"name\": %s, \"pairs\": [", index == 0 ? "" : ",",
               jsonString(section.name).c_str());
        for (size_t position = 0; position < section.pairs.size(); ++position) {
            const ListedPair &pair = section.pairs[position];
            // A key without separator gives a bare null, which keeps it apart from an empty value,
            // written as a string.
            printf("%s\n      {\"line\": %d, \"kind\": \"%s\", \"key\": %s, \"value\": %s, "
                   "\"read_by_queries\": %s}",
                   position == 0 ? "" : ",", pair.line, kindName(pair.kind),
                   jsonString(pair.key).c_str(),
                   pair.value ? jsonString(*pair.value).c_str() : "null",
                   pair.readByQueries ? "true" : "false");
        }
        // No empty pairs array needs handling: listIniFile creates a section only when it has a
        // record to put into it.
        printf("\n    ]}");
    }
    // With no sections the bracket closes on the same line, as "sections": [].
    printf("%s]\n}\n", listing.sections.empty() ? "" : "\n  ");
}

int listIni(const IniRequest &request)
{
    const InputFile file(request.positional[0], request.copyLimit);
    // The library loads the file first, so that a file it refuses fails here exactly as in a model.
    const IniHandle handle = loadIni(file, kSilentSeverity);
    const IniListing listing = listIniFile(file);
    if (request.json) {
        printListingAsJson(file.name(), listing);
    } else {
        printListing(listing);
    }
    return kFound;
}

// ---- the query -------------------------------------------------------------------------------

std::string sectionWord(const std::string &name)
{
    return name.empty() ? "the default section" : "section " + quoted(name);
}

// The sections other than skipped that hold key.
std::vector<std::string> sectionsHolding(const IniListing &listing, const std::string &key,
                                         const ListedSection *skipped)
{
    std::vector<std::string> names;
    for (const ListedSection &section : listing.sections) {
        // Compares addresses, not names, so skipped must point into this same listing; null skips
        // nothing.
        if (&section == skipped) continue;
        for (const ListedPair &pair : section.pairs) {
            if (pair.key == key) {
                names.push_back(section.name);
                // One match is enough: a key repeated within a section still names that section
                // once.
                break;
            }
        }
    }
    return names;
}

void hintOtherSections(const IniListing &listing, const std::string &key,
                       const ListedSection *skipped)
{
    for (const std::string &name : sectionsHolding(listing, key, skipped)) {
        printHint("key " + quoted(key) + " is in " + sectionWord(name));
    }
}

void hintAbsentSection(const IniListing &listing, const std::string &sectionName,
                       const std::string &key)
{
    if (listing.sections.empty()) {
        printHint("the file holds no keys at all");
        return;
    }
    const std::vector<std::string> nearest =
        nearestNames(sectionName, listing.sectionNames(), kNamesInHint);
    // The default section's name is empty and would show as a bare pair of quotes, so the hint
    // explains it when it is among the nearest.
    const bool defaultShown = std::find(nearest.begin(), nearest.end(), "") != nearest.end();
    printHint("names match exactly, with case; the nearest sections: " + quotedList(nearest) +
              (defaultShown ? " (\"\" is the default section)" : ""));
    // No section matched, so none is skipped in the search.
    hintOtherSections(listing, key, nullptr);
}

void hintAbsentKey(const IniListing &listing, const ListedSection &section, const std::string &key)
{
    std::vector<std::string> keys;
    for (const ListedPair &pair : section.pairs) {
        // The key can be present and still have no value: its first pair, the one queries read,
        // lacks a separator. Spelling suggestions would mislead then, so this case returns early.
        if (pair.key == key && pair.readByQueries && !pair.value) {
            printHint("line " + std::to_string(pair.line) +
                      " names the key without '=' or ':', so it has no value; write " +
                      (key.empty() ? std::string("\"\"") : shownName(key)) + " = VALUE");
            return;
        }
        // Taking only the first pair of each key keeps a repeated key from filling several of the
        // suggestions.
        if (pair.readByQueries) keys.push_back(pair.key);
    }
    printHint("names match exactly, with case; the nearest keys of " + sectionWord(section.name) +
              ": " + quotedList(nearestNames(key, keys, kNamesInHint)));
    hintOtherSections(listing, key, &section);
}

// Explains an absent value from the parser's records of the file.
void hintAbsent(const InputFile &file, const std::string &sectionName, const std::string &key)
{
    // find returns a pointer into this listing, so the listing must live until the hints are
    // printed.
    const IniListing listing = listIniFile(file);
    const ListedSection *section = listing.find(sectionName);
    if (section == nullptr) {
        hintAbsentSection(listing, sectionName, key);
    } else {
        hintAbsentKey(listing, *section, key);
    }
}

// The text with each ',' between two digits made a '.'; the same text when there is none.
std::string withDecimalPoints(std::string text)
{
    // The search resumes after each comma, whether replaced or kept, so it ends even when commas
    // remain. "3,14" becomes "3.14".
    for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1)) {
        if (isDecimalComma(text, at)) text[at] = '.';
    }
    return text;
}

// Where a ';' after the value's first character starts no comment (the parser's rule), or npos.
size_t semicolonWithoutBlank(const std::string &text)
{
    // Only the first ';' is examined. For "5;note" it is at 1 and starts no comment, so 1 is
    // returned.
    const size_t at = text.find(';');
    return at != std::string::npos && at > 0 && !zr::iniInlineCommentStartsAt(text, at)
               ? at
               : std::string::npos;
}

// Explains a value that strict conversion refused, asking the library what the value is.
void hintRefusedValue(void *handle, const IniRequest &request)
{
    if (request.kind == ValueKind::boolean) return;  // the message names the words
    // The questions below may fail again; this keeps the library from repeating its message
    // between the hints.
    const QuietLibrary quiet;
    const std::string &section = request.positional[1];
    const std::string &key = request.positional[2];
    int exist = 0;
    const std::string value = ZR_getStringFromINI(handle, key.c_str(), section.c_str(), &exist);
    bool readsAsReal = false;
    try {
        // Strict is 1 whatever the request says, so success means that the whole value reads as a
        // real: "2.5" refused by --int gets the hint about --real.
        ZR_getDoubleFromINI(handle, key.c_str(), section.c_str(), 1, &exist);
        readsAsReal = true;
    } catch (const LibraryError &) {
    }
    if (request.kind == ValueKind::integer && readsAsReal) {
        printHint(
            quoted(value) +
            " is a real number, while an integer is read from digits alone: query it with --real, "
            "or write the integer's digits");
    } else if (!startsWithNumber(value, request.kind == ValueKind::integer)) {
        hintTextValue(value);
    } else if (withDecimalPoints(value) != value) {
        printHint("the decimal separator is always '.', never ','; write " +
                  quoted(withDecimalPoints(value)));
    } else if (const size_t at = semicolonWithoutBlank(value); at != std::string::npos) {
        // For "5;note" with at = 1 this suggests "5 ;note".
        printHint("a ';' starts a comment only after white space; write " +
                  quoted(value.substr(0, at) + " " + value.substr(at)));
    } else {
        printHint("with strict conversion (the package's default) the number must fill the value; "
                  "--no-strict "
                  "reads the number at its start, as a model with strict = false does");
    }
}

// Prints the value as text, or as JSON with the file, section and key.
void printAnswer(const IniRequest &request, const std::string &text, const std::string &json)
{
    if (!request.json) {
        puts(text.c_str());
        return;
    }
    // json is inserted as it stands, so the caller must pass finished JSON: numbers and booleans
    // bare, strings through jsonString.
    printf("{\n  \"file\": %s,\n  \"section\": %s,\n  \"key\": %s,\n  \"value\": %s\n}\n",
           jsonString(request.positional[0]).c_str(), jsonString(request.positional[1]).c_str(),
           jsonString(request.positional[2]).c_str(), json.c_str());
}

// Prints only when the library sets exist to 1, and returns exist so that queryIni can choose the
// status. A refused conversion throws out of the switch before anything is printed.
int printValue(void *handle, const IniRequest &request)
{
    const char *section = request.positional[1].c_str();
    const char *key = request.positional[2].c_str();
    const int strict = request.strict ? 1 : 0;
    int exist = 0;
    flushBeforeLibraryCall();
    switch (request.kind) {
    case ValueKind::real: {
        const double value = ZR_getDoubleFromINI(handle, key, section, strict, &exist);
        if (exist == 1) printAnswer(request, formatReal(value), jsonReal(value));
        break;
    }
    case ValueKind::integer: {
        const int value = ZR_getIntFromINI(handle, key, section, strict, &exist);
        if (exist == 1) printAnswer(request, std::to_string(value), std::to_string(value));
        break;
    }
    case ValueKind::boolean: {
        const int value = ZR_getBooleanFromINI(handle, key, section, &exist);
        if (exist == 1) printAnswer(request, value ? "true" : "false", value ? "true" : "false");
        break;
    }
    case ValueKind::string: {
        const char *value = ZR_getStringFromINI(handle, key, section, &exist);
        // The pointer is used only after exist has confirmed a value.
        if (exist == 1) printAnswer(request, shownValue(value), jsonString(value));
        break;
    }
    }
    return exist;
}

int queryIni(const IniRequest &request)
{
    const InputFile file(request.positional[0], request.copyLimit);
    const IniHandle handle = loadIni(file, kWarningSeverity);
    int exist = 0;
    try {
        exist = printValue(handle.get(), request);
    } catch (const LibraryError &) {
        // Needs the handle still open, since it queries the same key again. Exceptions caught
        // inside it are finished by the time it returns, so the throw below passes on the original
        // error.
        hintRefusedValue(handle.get(), request);
        throw;
    }
    if (exist == 1) return kFound;
    // The library's own warning is enough when there was one; this line keeps an absent value from
    // ending without a message. The hints come after either.
    if (!libraryReported()) fputs("zrfile: no value\n", stderr);
    hintAbsent(file, request.positional[1], request.positional[2]);
    return kAbsent;
}

}  // namespace

int runIniCommand(int count, char **arguments)
{
    const IniRequest request = readRequest(count, arguments);
    switch (request.positional.size()) {
    case 0: throw UsageError{"missing FILE"};
    case 2: throw UsageError{"missing KEY after SECTION"};
    case 1:
        // A listing converts nothing, so even an explicit "--string" is refused here, while --json
        // and --copy-limit remain allowed.
        if (request.kindGiven || request.strictGiven) {
            throw UsageError{"--real, --int, --string, --boolean, --strict and --no-strict need "
                             "SECTION and KEY"};
        }
        return listIni(request);
    default:
        // string is the default kind, so "--strict FILE SECTION KEY" is refused unless --real or
        // --int is given too.
        if (request.strictGiven &&
            (request.kind == ValueKind::string || request.kind == ValueKind::boolean)) {
            throw UsageError{"--strict and --no-strict apply to --real and --int"};
        }
        return queryIni(request);
    }
}

}  // namespace zrfile
