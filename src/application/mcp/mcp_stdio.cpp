/*
 * Runs the serving loop: each line is answered before the next is read, so answers come out in the
 * order of their requests.
 */
#include "application/mcp/mcp_stdio.h"

#include "platform/bounded_line_reader.h"

namespace lumarest {

namespace {

// An indent of -1 gives compact JSON with newlines in strings escaped, so an answer fills exactly
// one line.
void writeLine(std::ostream& out, const nlohmann::ordered_json& answer) {
    // Texts read from the ledger may hold bytes that are not UTF-8: replaced rather than fatal.
    out << answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n" << std::flush;
}

}  // namespace

void serveMcpOverLines(const McpServer& server, std::istream& in, std::ostream& out) {
    BoundedLineReader lines(in, McpServer::kMaxMessageBytes);
    std::string line;
    for (auto outcome = lines.next(line); outcome != BoundedLineReader::Outcome::end; outcome = lines.next(line)) {
        if (outcome == BoundedLineReader::Outcome::tooLong) {
            writeLine(out, McpServer::lineTooLong());
            continue;
        }
        // Input with CRLF endings leaves a carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped rather than answered with a parse error.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (const auto answer = server.handleLine(line)) writeLine(out, *answer);
    }
}

}  // namespace lumarest
