/*
 * Gives the fixed table from role names to column roles, built on the first call and shared by
 * reference with later ones.
 */
#include "domain/usecases/import/csv_mapping.h"

namespace lumarest {

const std::map<std::string, CsvRole>& csvRoleNames() {
    static const std::map<std::string, CsvRole> kRoles = {
        {"date", CsvRole::date},       {"amount", CsvRole::amount},
        {"debit", CsvRole::debit},     {"credit", CsvRole::credit},
        {"description", CsvRole::description}, {"category", CsvRole::category},
        {"balance", CsvRole::balance},
    };
    return kRoles;
}

}  // namespace lumarest
