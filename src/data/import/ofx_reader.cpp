/*
 * Turns the bytes of an OFX file into a BankStatement by way of libofx, which reads a path and
 * reports through callbacks. readOfxStatement() checks for the closing tag, writes a repaired copy
 * to a temporary file, notes the line of each transaction and runs the parser under a lock. The
 * callbacks share one OfxCollected through their context pointer and only record what they see.
 * Bank errors, an empty result and mixed accounts are judged after the parser has finished, so
 * those exceptions are not thrown from inside libofx.
 */
#include "data/import/ofx_reader.h"

#include <libofx/libofx.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <map>
#include <string>

#include "data/import/statement_text.h"
#include "data/import/text_decoding.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

// libofx keeps its parser's state, its message switches and the environment
// it sets for OpenSP in globals: one file at a time.
std::mutex& libofxMutex() {
    // A function-local static is created once, on first use, even when several threads arrive
    // together.
    static std::mutex mutex;
    return mutex;
}

// A private copy of the bytes for libofx, which reads only from a path.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string_view bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumarest-ofx-XXXXXX").string();
        // mkstemp writes the name it chose over the X's in pattern, so path_ can be set only after
        // the call.
        const int fd = mkstemp(pattern.data());  // 0600
        if (fd < 0) throw StatementReadError("No se pudo preparar el archivo OFX para leerlo");
        path_ = pattern;
        std::size_t written = 0;
        // write() may take fewer bytes than asked, so the loop goes on from where the last call
        // stopped.
        while (written < bytes.size()) {
            const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0) {
                ::close(fd);
                // The destructor does not run when a constructor throws, so the file must be
                // closed and removed here.
                std::filesystem::remove(path_);
                throw StatementReadError("No se pudo preparar el archivo OFX para leerlo");
            }
            written += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~TemporaryFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would hold the same path, and the first of the two destroyed would delete the file
    // under the other.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The line of each <STMTTRN>, in order: libofx reports transactions in the file's order.
std::vector<int> transactionLines(std::string_view bytes) {
    const std::string lowered = asciiLowercase(bytes);
    std::vector<int> lines;
    int line = 1;
    std::size_t counted = 0;
    for (auto at = lowered.find("<stmttrn>"); at != std::string::npos; at = lowered.find("<stmttrn>", at + 1)) {
        // Counts only the line breaks since the previous match, so the text is walked once.
        // Transactions starting on the second and fourth lines give {2, 4}.
        line += static_cast<int>(std::count(lowered.begin() + static_cast<std::ptrdiff_t>(counted),
                                            lowered.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = at;
        lines.push_back(line);
    }
    return lines;
}

// Banks' SGML files sometimes leave a <STMTTRN> open up to the next one, and
// libofx's parser then nests the second inside the first, reporting them out
// of order with mixed fields. Closing each at the next <STMTTRN> or at
// </BANKTRANLIST> keeps every transaction whole; nothing else changes, so the
// lines stay where they were.
std::string withTransactionsClosed(std::string_view bytes) {
    // Positions found in the lowercase text are used to cut the original bytes, so both must have
    // the same length.
    const std::string lowered = asciiLowercase(bytes);
    std::string out;
    out.reserve(bytes.size());
    bool open = false;
    std::size_t copied = 0;
    for (std::size_t at = lowered.find('<'); at != std::string::npos; at = lowered.find('<', at + 1)) {
        const std::string_view tag = std::string_view(lowered).substr(at);
        const bool opens = tag.starts_with("<stmttrn>");
        const bool closes = tag.starts_with("</stmttrn>");
        // `<STMTTRN>A<STMTTRN>B</BANKTRANLIST>` becomes
        // `<STMTTRN>A</STMTTRN><STMTTRN>B</STMTTRN></BANKTRANLIST>`. The inserted tag holds no
        // line break, which keeps transactionLines() valid for the copy too.
        if (open && (opens || tag.starts_with("</banktranlist>"))) {
            out.append(bytes.substr(copied, at - copied));
            out += "</STMTTRN>";
            copied = at;
        }
        if (opens) open = true;
        if (closes) open = false;
    }
    out.append(bytes.substr(copied));
    return out;
}

// The account's number as the file writes it (ACCTID), for messages; libofx's
// account_id also holds the bank's number.
std::string accountLabel(const char* accountId, const OfxAccountData* account) {
    // Falls back to libofx's id when there is no account data or it carries no number.
    return account && account->account_number_valid ? std::string(account->account_number) : std::string(accountId);
}

// Text that is already valid UTF-8 is kept, and any other is converted from Windows-1252 before
// statementText() gets it.
std::string textOf(const char* field) {
    const std::string_view raw(field);
    return statementText(isValidUtf8(raw) ? std::string(raw) : windows1252ToUtf8(raw));
}

DateOnly localDate(time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    return DateOnly(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// libofx gives amounts as doubles parsed from at most a few decimals: the
// nearest cent is the amount the file wrote.
std::optional<Money> centsOf(double amount) {
    // Refuses NaN and infinities, and bounds the size so that the product by 100 (at most 1e14)
    // fits what llround returns.
    if (!std::isfinite(amount) || std::fabs(amount) > 1e12) return std::nullopt;
    // Rounding matters because 19.99 * 100.0 comes out just under 1999, and a plain cast would
    // give 1998.
    return Money(std::llround(amount * 100.0));
}

// What the callbacks gather during one parse. `lines` must be filled before it starts, since
// onTransaction() looks up each source line there by its running count.
struct OfxCollected {
    BankStatement statement;
    std::vector<int> lines;
    std::size_t transactions = 0;
    std::size_t statements = 0;
    std::map<std::string, std::string> accounts;  // libofx's id: its label
    std::string bankError;
};

int onTransaction(const OfxTransactionData data, void* context) {
    auto& c = *static_cast<OfxCollected*>(context);
    // The nth transaction reported takes the nth line found; 0 stands for a transaction beyond
    // that list.
    const int line = c.transactions < c.lines.size() ? c.lines[c.transactions] : 0;
    // Counted before any early return, so a failed or ignored movement still uses up its line and
    // the next ones stay aligned.
    ++c.transactions;
    if (data.account_id_valid) c.accounts.emplace(data.account_id, accountLabel(data.account_id, data.account_ptr));
    const auto amount = data.amount_valid ? centsOf(data.amount) : std::nullopt;
    if (!amount) {
        c.statement.failed.push_back({line, data.amount_valid ? "Monto ilegible (TRNAMT)" : "Movimiento sin monto (TRNAMT)"});
        return 0;
    }
    if (!data.date_posted_valid && !data.date_initiated_valid) {
        c.statement.failed.push_back({line, "Movimiento sin fecha (DTPOSTED)"});
        return 0;
    }
    if (amount->isZero()) {
        c.statement.ignored.push_back({line, "Monto cero: no hay nada que registrar"});
        return 0;
    }
    std::string description = data.name_valid ? textOf(data.name) : std::string();
    // Tested on the converted text, so a name that comes out empty also gives way to the memo.
    if (description.empty() && data.memo_valid) description = textOf(data.memo);
    c.statement.lines.push_back({.sourceLine = line,
                                 .date = localDate(data.date_posted_valid ? data.date_posted : data.date_initiated),
                                 .amount = *amount,
                                 .description = std::move(description),
                                 .fileCategory = {},
                                 .fitId = data.fi_id_valid ? textOf(data.fi_id) : std::string()});
    return 0;
}

int onStatement(const OfxStatementData data, void* context) {
    auto& c = *static_cast<OfxCollected*>(context);
    ++c.statements;
    if (data.account_id_valid) c.accounts.emplace(data.account_id, accountLabel(data.account_id, data.account_ptr));
    // A later statement with a readable balance replaces an earlier one; an unreadable balance
    // leaves what was there.
    if (data.ledger_balance_valid)
        if (const auto balance = centsOf(data.ledger_balance))
            c.statement.balance = StatementBalance{
                *balance, data.ledger_balance_date_valid ? std::optional(localDate(data.ledger_balance_date)) : std::nullopt};
    return 0;
}

int onStatus(const OfxStatusData data, void* context) {
    auto& c = *static_cast<OfxCollected*>(context);
    // Keeps the first error only. Its text is the server's message, else the name of the status
    // code, else a fixed phrase.
    if (data.severity_valid && data.severity == OfxStatusData::ERROR && c.bankError.empty())
        c.bankError = data.server_message_valid && data.server_message ? textOf(data.server_message)
                      : data.code_valid && data.name                   ? std::string(data.name)
                                                                       : "error sin descripción";
    return 0;
}

}  // namespace

BankStatement readOfxStatement(std::string_view bytes) {
    if (asciiLowercase(bytes).find("</ofx>") == std::string::npos)
        throw StatementReadError("El archivo OFX está incompleto: falta «</OFX>» al final, parece cortado");
    // Lives until the function returns, so the file exists for the whole parse and is removed on
    // every exit, exceptions included.
    const TemporaryFile copy(withTransactionsClosed(bytes));
    OfxCollected collected;
    collected.lines = transactionLines(bytes);
    {
        // Held from setting the message switches until the context is freed, because the switches
        // are globals as well.
        const std::lock_guard lock(libofxMutex());
        // libofx prints its errors on standard error unless told not to.
        for (int* flag : {&ofx_PARSER_msg, &ofx_DEBUG_msg, &ofx_DEBUG1_msg, &ofx_DEBUG2_msg, &ofx_DEBUG3_msg,
                          &ofx_DEBUG4_msg, &ofx_DEBUG5_msg, &ofx_STATUS_msg, &ofx_INFO_msg, &ofx_WARNING_msg,
                          &ofx_ERROR_msg})
            *flag = 0;
        LibofxContextPtr context = libofx_get_new_context();
        ofx_set_transaction_cb(context, onTransaction, &collected);
        ofx_set_statement_cb(context, onStatement, &collected);
        ofx_set_status_cb(context, onStatus, &collected);
        libofx_proc_file(context, copy.path().c_str(), OFX);
        libofx_free_context(context);
    }
    if (!collected.bankError.empty())
        throw StatementReadError("El banco marcó el archivo OFX con un error: " + collected.bankError);
    // A statement without transactions is accepted and gives an empty list; the file is refused
    // only when neither callback was called.
    if (collected.statements == 0 && collected.transactions == 0)
        throw StatementReadError("El archivo no tiene un extracto OFX que se pueda leer");
    // The map is keyed by libofx's id, so several statements of one account count as one.
    if (collected.accounts.size() > 1) {
        std::string list;
        for (const auto& [id, label] : collected.accounts) list += (list.empty() ? "" : ", ") + label;
        throw StatementReadError("El archivo OFX tiene extractos de varias cuentas (" + list +
                                 "): descarga uno por cuenta para importarlos por separado");
    }
    return std::move(collected.statement);
}

}  // namespace lumarest
