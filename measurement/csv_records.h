#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The text after a UTF-8 byte-order mark, or all of it when it has none.
// The program's saved CSV files start with one (results_csv), files from
// elsewhere often don't.
std::string_view without_byte_order_mark(std::string_view text);

// Reads CSV text record by record (RFC 4180): fields separated by commas,
// records ended by CRLF or LF; a field in double quotes may hold commas,
// line breaks and quotes written twice. An unquoted field is taken as it is,
// quotes and spaces included. The text is read in place, one record at a
// time, so a large file costs no more memory than its longest record.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record's fields, in order (an empty line is one empty
    // field). False at the end of the text, and at a record that is not
    // well formed; error() then says why.
    bool next(std::vector<std::string>& fields);

    // Why the last call to next() gave up; empty at the end of the text.
    const std::string& error() const { return error_; }
    // The line, counted from 1, that the record last read starts on.
    std::size_t line() const { return record_line_; }

private:
    // One field from pos_ on, into `field`; pos_ ends on the character
    // after it (a comma, a line end or the end). False for a quoted field
    // that is not closed or has text after its closing quote.
    bool read_field(std::string& field);
    bool read_quoted_field(std::string& field);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t record_line_ = 0;
    std::string error_;
};

}  // namespace vantrel
