/*
 * Gives each text encoding its readable name, and an empty text for a value outside the
 * enumeration.
 */
#include "domain/usecases/import/statement_formats.h"

namespace lumarest {

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8: return "UTF-8";
    case TextEncoding::utf8WithBom: return "UTF-8 con BOM";
    case TextEncoding::windows1252: return "Windows-1252";
    }
    return "";
}

}  // namespace lumarest
