/*
 * Turns delimited text into rows of cells. Rows::Next gathers physical lines until the quotation
 * marks balance, then ParseLine cuts the joined line into cells, and ReadAll repeats this to the
 * end of the text. The position in Rows only moves forward, so each Rows reads its text once.
 */
#include "game/ui/localization/CsvReader.h"

#include <algorithm>

namespace game {

bool CsvReader::Rows::NextPhysicalLine(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string_view::npos) {
        line = text_.substr(position_);
        position_ = text_.size();
        return true;
    }
    line = text_.substr(position_, end - position_);
    position_ = end + 1;
    // Steps over the second half of "\r\n", which would otherwise read as an extra empty line.
    if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
    return true;
}

bool CsvReader::Rows::Next(std::vector<std::string>& row) {
    std::string_view physical;
    while (NextPhysicalLine(physical)) {
        std::string logical(physical);
        auto quotes = [&](std::string_view s) { return std::count(s.begin(), s.end(), config_.QuotationMark); };
        long count = quotes(physical);
        bool complete = count % 2 == 0;
        while (!complete && NextPhysicalLine(physical)) {
            logical += '\n';
            logical += physical;
            count += quotes(physical);
            complete = count % 2 == 0;
        }
        if (!complete) return false;  // the input ended inside a quoted cell
        // Only a line without characters is skipped; ",," still gives a row, with no cells left
        // after trimming.
        if (logical.empty()) continue;
        row = CsvReader(config_).ParseLine(logical);
        return true;
    }
    return false;
}

std::vector<std::string> CsvReader::ParseLine(std::string_view line) const {
    std::vector<std::string> cells;
    const char d = config_.Delimiter, q = config_.QuotationMark;
    size_t i = 0;
    while (i < line.size()) {
        std::string cell;
        if (line[i] == q) {
            ++i;
            while (i < line.size()) {
                char c = line[i];
                if (c == q) {
                    if (i + 1 >= line.size()) {
                        ++i;
                        break;
                    }
                    // A mark closes the cell only before a delimiter or at the end of the line. So
                    // "a ""b""",c gives the cells a "b" and c.
                    if (line[i + 1] == d) {
                        i += 2;
                        break;
                    }
                    // A doubled mark, or a stray one: the mark goes, the next character stays.
                    cell += line[i + 1];
                    i += 2;
                    continue;
                }
                cell += c;
                ++i;
            }
        } else {
            // A cell that does not begin with a mark runs to the next delimiter, and marks inside
            // it stay as text.
            size_t end = line.find(d, i);
            if (end == std::string_view::npos) {
                cell.assign(line.substr(i));
                i = line.size();
            } else {
                cell.assign(line.substr(i, end - i));
                i = end + 1;
            }
        }
        cells.push_back(std::move(cell));
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::vector<std::vector<std::string>> CsvReader::ReadAll(std::string_view text) const {
    std::vector<std::vector<std::string>> rows;
    Rows reader = Read(text);
    std::vector<std::string> row;
    while (reader.Next(row)) rows.push_back(std::move(row));
    return rows;
}

}  // namespace game
