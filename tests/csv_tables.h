// SPDX-License-Identifier: BSD-3-Clause
// Generated CSV files for differential tests: random delimiter and quotation (equal pairs, digits,
// '.', 'e', signs, blank and tab among them), every number form, empty, quoted and unclosed fields,
// ragged rows, long lines, blank lines, CR LF ends, header lines, byte order marks whole and cut
// short, and random blocks to read, some
// of them of rows or columns whose products wrap round.
#ifndef ZR_CSV_TABLES_H
#define ZR_CSV_TABLES_H

#include <cstdint>
#include <string>

#include <vector>

#include "csv_block_check.h"
#include "number_fields.h"
#include "test_random.h"

namespace zrtest {

struct CsvTableCase {
    std::string content;
    char delimiter;
    char quotation;
    int headerLines;
};

struct CsvBlockRequest {
    int start[2];
    size_t rows;
    size_t columns;
};

class CsvTables {
  public:
    explicit CsvTables(uint64_t seed) : random_(seed * 0x2545F4914F6CDD1Du + 7), numbers_(seed) {}

    CsvTableCase next()
    {
        CsvTableCase table{};
        static const char characters[] = ",;\t |\"'.e+-05xE#/";
        table.delimiter = characters[below(sizeof characters - 1)];
        table.quotation =
            below(6) == 0 ? table.delimiter : characters[below(sizeof characters - 1)];
        const std::string end = below(4) == 0 ? "\r\n" : "\n";
        switch (below(12)) {  // a "CSV UTF-8" file's byte order mark, or its first two bytes
        case 0: table.content = "\xEF\xBB\xBF"; break;
        case 1: table.content = "\xEF\xBB"; break;
        default: break;
        }
        const uint64_t headers = below(4) == 0 ? below(3) : 0;
        for (uint64_t h = 0; h < headers; ++h)
            table.content += "time" + std::string(1, table.delimiter) + "value" + end;
        table.headerLines = static_cast<int>(headers);
        if (below(20) == 0) table.headerLines += static_cast<int>(below(3)) + 1;  // past the end
        if (below(40) == 0) table.headerLines = -1;
        const uint64_t rows = below(10);
        const uint64_t width = below(12) == 0 ? 40 + below(80) : 1 + below(6);
        for (uint64_t r = 0; r < rows; ++r) {
            table.content += line(table, below(4) == 0 ? below(width + 3) : width);
            if (r + 1 < rows || below(3) != 0) table.content += end;
        }
        return table;
    }

    // A block to read from a table whose size query gave rows and columns: mostly inside it, now
    // and then starting before it or reaching beyond it, and now and then of wrapping columns
    // (with few rows or many) or wrapping rows, whose m x n no array can hold.
    CsvBlockRequest block(int rows, int columns)
    {
        CsvBlockRequest request{};
        request.start[0] = below(10) == 0
                               ? static_cast<int>(below(3)) - 1
                               : 1 + static_cast<int>(below(static_cast<uint64_t>(rows) + 2));
        request.start[1] = below(10) == 0
                               ? static_cast<int>(below(3)) - 1
                               : 1 + static_cast<int>(below(static_cast<uint64_t>(columns) + 2));
        request.rows = below(static_cast<uint64_t>(rows) + 2);
        request.columns = below(static_cast<uint64_t>(columns) + 3);
        switch (below(10)) {
        case 0:
            request.columns = wrapping();
            if (below(2) == 0)
                request.rows =
                    below(3) == 0 ? wrapping() : static_cast<uint64_t>(rows) + 1 + below(3);
            break;
        case 1: request.rows = wrapping(); break;
        default: break;
        }
        return request;
    }

  private:
    TestRandom random_;
    NumberFields numbers_;

    uint64_t random() { return random_.next(); }
    uint64_t below(uint64_t bound) { return random_.below(bound); }

    size_t wrapping()
    {
        constexpr uint64_t kCount = sizeof kWrappingCounts / sizeof kWrappingCounts[0];
        return kWrappingCounts[below(kCount)];
    }

    std::string line(const CsvTableCase &table, uint64_t fields)
    {
        switch (below(30)) {
        case 0: return "";
        case 1: return "   ";
        case 2: return "\t";
        default: break;
        }
        std::string text;
        for (uint64_t f = 0; f < fields; ++f) {
            if (f > 0) text += table.delimiter;
            text += field(table);
        }
        if (below(10) == 0) text += below(2) ? "  " : "\t";
        return text;
    }

    std::string field(const CsvTableCase &table)
    {
        const std::string q(1, table.quotation);
        const std::string d(1, table.delimiter);
        switch (below(16)) {
        case 0: return "";
        case 1: return q + number(table.quotation) + d + number(table.quotation) + q;
        case 2: return q + number(table.quotation);
        case 3: return q;
        case 4: return std::string(200 + below(200), static_cast<char>('1' + below(9)));
        case 5: return " " + number(table.quotation);
        case 6: return number(table.quotation) + " ";
        default: return number(table.quotation);
        }
    }

    // A generated number field with its quotation characters made the table's.
    std::string number(char quotation)
    {
        std::string text = numbers_.next();
        for (char &c : text) {
            if (c == '|') c = quotation;
        }
        return text;
    }
};

}  // namespace zrtest

#endif
