#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CsvConfig {
    char Delimiter = ',';
    std::string NewLineMark = "\r\n";  // for writers; reading takes "\n", "\r\n" and "\r"
    char QuotationMark = '"';
    static CsvConfig Default() { return {}; }
};

// Rows of a comma-separated table. A row may span physical lines while a quoted cell is open; quoted
// cells keep delimiters and line breaks, and a doubled quotation mark inside one gives one. Empty lines
// give no row; empty cells at the end of a row are dropped. An unclosed quotation at the end of the
// input drops that last row.
class CsvReader {
public:
    CsvReader() = default;
    explicit CsvReader(CsvConfig config) : config_(std::move(config)) {}

    // Produces the rows one at a time, as they are asked for.
    class Rows {
    public:
        Rows(const CsvConfig& config, std::string_view text) : config_(config), text_(text) {}
        bool Next(std::vector<std::string>& row);

    private:
        bool NextPhysicalLine(std::string_view& line);
        const CsvConfig& config_;
        std::string_view text_;
        size_t position_ = 0;
    };

    Rows Read(std::string_view text) const { return Rows(config_, text); }
    std::vector<std::vector<std::string>> ReadAll(std::string_view text) const;
    // The cells of one logical line.
    std::vector<std::string> ParseLine(std::string_view line) const;

private:
    CsvConfig config_;
};

}  // namespace game
