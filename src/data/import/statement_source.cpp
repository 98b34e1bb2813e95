/*
 * Takes a statement file from disk to a BankStatement in three steps: readStatementBytes loads it,
 * openStatementSource settles its format and prepares its content, and readStatement hands that to
 * the reader for the format. The StatementSource carries everything between the last two steps, so
 * a CSV can be read again under another mapping without going back to the file. Files that cannot
 * be used end in a StatementReadError with a message in Spanish.
 */
#include "data/import/statement_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "data/import/csv_statement_reader.h"
#include "data/import/csv_table.h"
#include "data/import/import_limits.h"
#include "data/import/ofx_reader.h"
#include "data/import/qif_reader.h"
#include "data/import/statement_text.h"
#include "data/import/text_decoding.h"
#include "domain/usecases/common/text.h"
#include "domain/usecases/import/statement_read_error.h"

namespace lumarest {
namespace {

void refuseEmpty(std::string_view text) {
    if (isBlank(text)) throw StatementReadError("El archivo está vacío");
}

}  // namespace

std::string readStatementBytes(const std::filesystem::path& file) {
    std::error_code error;
    // Tested before opening because on Linux a directory can open as a stream and fail only at the
    // first read. With the error_code a failed test does not throw; it counts as no directory and
    // the open below reports the problem.
    if (std::filesystem::is_directory(file, error))
        throw StatementReadError("«" + file.string() + "» es una carpeta, no un archivo");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StatementReadError("No se pudo abrir el archivo «" + file.string() + "» (" + std::strerror(errno) + ")");
    std::string bytes;
    char buffer[64 * 1024];
    // The last read usually comes up short and sets the fail state, so gcount keeps its bytes: 150
    // KB arrive as 64, 64 and 22. Checking the size inside the loop bounds the memory a huge file
    // can take.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxStatementBytes)
            throw StatementReadError("El archivo supera el máximo de " + std::to_string(kMaxStatementMegabytes) +
                                     " MB para importar: divídelo en partes");
    }
    // Reaching the end sets eof and fail but not bad, so bad means a real read error.
    if (in.bad()) throw StatementReadError("No se pudo leer el archivo «" + file.string() + "»");
    refuseEmpty(bytes);
    return bytes;
}

StatementFormat detectStatementFormat(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string head = asciiLowercase(bytes.substr(0, 4096));
    // OFX tags may appear anywhere in the first 4096 bytes, whereas QIF must open with its
    // keyword; otherwise a CSV that mentions one further on would pass for QIF.
    const std::string_view start = trimmedText(head);
    if (start.starts_with("ofxheader") || head.find("<ofx>") != std::string::npos ||
        head.find("<?ofx") != std::string::npos)
        return StatementFormat::ofx;
    if (start.starts_with("!type:") || start.starts_with("!account") || start.starts_with("!option"))
        return StatementFormat::qif;
    return StatementFormat::csv;
}

StatementSource openStatementSource(std::string fileName, std::string bytes, std::optional<StatementFormat> format) {
    refuseEmpty(bytes);
    StatementSource source;
    source.fileName = std::move(fileName);
    // Detection has to see the bytes before the OFX branch moves them away.
    source.format = format.value_or(detectStatementFormat(bytes));
    if (source.format == StatementFormat::ofx) {
        // Kept as raw bytes, since an OFX file states its character set in its own header; the
        // checks of decodeStatementText are not run on it.
        source.content = std::move(bytes);
        return source;
    }
    auto decoded = decodeStatementText(bytes);
    source.encoding = decoded.encoding;
    // Asked again because decoding removes a byte-order mark, which may have been all there was.
    refuseEmpty(decoded.text);
    if (source.format == StatementFormat::qif) {
        source.content = std::move(decoded.text);
        return source;
    }
    const char delimiter = sniffCsvDelimiter(decoded.text);
    source.records = readCsvRecords(decoded.text, delimiter);
    source.mapping = guessCsvMapping(source.records, delimiter);
    // Rows before firstRow and the header do not count: 10 records with firstRow 2 and a header
    // leave 7. The cast to int lets the result go below zero instead of wrapping around.
    const auto dataRows = static_cast<int>(source.records.size()) - source.mapping.firstRow - source.mapping.hasHeader;
    if (dataRows <= 0) throw StatementReadError("El archivo no tiene movimientos: solo un encabezado");
    source.columnNames = csvColumnNames(source.records, source.mapping);
    source.layoutKey = csvLayoutKey(source.records, source.mapping);
    return source;
}

BankStatement readStatement(const StatementSource& source) {
    switch (source.format) {
    case StatementFormat::ofx: return readOfxStatement(source.content);
    case StatementFormat::qif: return readQifStatement(source.content, source.dateOrder);
    case StatementFormat::csv:
        // The mapping can change after the source was opened, so it is checked against the columns
        // on every read.
        checkCsvMapping(source.mapping, source.columnNames.size());
        return readCsvStatement(source.records, source.mapping);
    }
    return {};
}

}  // namespace lumarest
