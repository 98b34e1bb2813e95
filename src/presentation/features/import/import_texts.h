#pragma once

// What the import screen says, in Spanish: line states, counts, the balance
// check and the outcomes of importing and undoing.

#include <QString>

#include <cstddef>

#include "domain/repositories/import_store.h"
#include "domain/usecases/import/import_plan.h"
#include "domain/usecases/import/import_statement_use_case.h"
#include "domain/usecases/import/undo_import_use_case.h"

namespace lumarest {

// "Nuevo", "Ya está", "Probable"
QString lineStatusText(MatchTier tier);
// Where a line's category came from: "regla «UBER»", "del archivo", "aprendida", "sin pistas", "elegida".
QString categorySourceText(const CategoryGuess& guess);
// "Nuevos: 3 · Ya están: 1 · Probables: 1"
QString importCountsText(const ImportPlan& plan);
// "Línea 9: Fecha ilegible: «31/02/2025»"
QString omittedLineText(const OmittedLine& line);
// The statement's balance beside the target's once imported, and whether they agree.
QString balanceCheckText(const BalanceComparison& balance, const ResolvedTarget& target);
// "Importar 3 movimientos", "Importar 1 movimiento"; "Nada que importar" for none.
QString importButtonText(std::size_t count);
// "Importados 3 movimientos en «Ahorros»"; says so when there was nothing to record.
QString importedText(const ImportOutcome& outcome);
// "Deshecha la importación de «banco.csv»: 3 movimientos borrados"
QString undoneText(const UndoOutcome& outcome);
// "Última importación: «banco.csv» en «Ahorros», 3 movimientos"
QString lastImportText(const ImportBatch& batch);

}  // namespace lumarest
