/*
 * Builds the Spanish sentences the import screen shows: line states, category origins, counts, the
 * balance check and the results of importing and undoing. Each function takes a finished domain
 * value and returns a new QString; none keeps state, so they can be called in any order. Names
 * from files, accounts and rules pass through quoted(), and numbers that need a noun through
 * counted(). Money and dates are formatted by the shared display functions, not here.
 */
#include "presentation/features/import/import_texts.h"

#include "presentation/shared/display_format.h"

namespace lumarest {
namespace {

QString quoted(const std::string& text) { return QStringLiteral("«%1»").arg(QString::fromStdString(text)); }

// The singular is for exactly 1, so zero reads as a plural: "0 movimientos".
QString counted(std::size_t n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

}  // namespace

QString lineStatusText(MatchTier tier) {
    switch (tier) {
    case MatchTier::notInLedger: return QStringLiteral("Nuevo");
    case MatchTier::same: return QStringLiteral("Ya está");
    case MatchTier::probable: return QStringLiteral("Probable");
    }
    // Reached by a value outside the cases above. Leaving out a default label lets compilers that
    // check enum switches point at a newly added tier.
    return {};
}

QString categorySourceText(const CategoryGuess& guess) {
    switch (guess.source) {
    case CategorySource::rule: return QStringLiteral("regla ") + quoted(guess.rulePattern);
    case CategorySource::file: return QStringLiteral("del archivo");
    case CategorySource::learned: return QStringLiteral("aprendida");
    case CategorySource::fallback: return QStringLiteral("sin pistas");
    case CategorySource::chosen: return QStringLiteral("elegida");
    }
    return {};
}

QString importCountsText(const ImportPlan& plan) {
    return QStringLiteral("Nuevos: %1 · Ya están: %2 · Probables: %3")
        .arg(plan.countOf(MatchTier::notInLedger))
        .arg(plan.countOf(MatchTier::same))
        .arg(plan.countOf(MatchTier::probable));
}

QString omittedLineText(const OmittedLine& line) {
    // A source line of zero or less has no place in the file to point at, so it shows as "Línea
    // ?".
    const QString where = line.sourceLine > 0 ? QStringLiteral("Línea %1").arg(line.sourceLine) : QStringLiteral("Línea ?");
    return where + QStringLiteral(": ") + QString::fromStdString(line.reason);
}

// The date appears when the statement gives one. Names are joined with + and each arg() fills its
// own literal, so a "%1" inside an account's name is not taken for a placeholder.
QString balanceCheckText(const BalanceComparison& balance, const ResolvedTarget& target) {
    const bool card = target.kind == TargetKind::card;
    QString text = QStringLiteral("Saldo según el extracto");
    if (balance.statement.date) text += QStringLiteral(" (%1)").arg(formatListDate(*balance.statement.date));
    text += QStringLiteral(": %1. ").arg(formatMoney(balance.statement.amount));
    text += (card ? QStringLiteral("Saldo de la tarjeta ") : QStringLiteral("Saldo de la cuenta ")) + quoted(target.name);
    if (card) text += QStringLiteral(" (gasto del ciclo y pago pendiente)");
    text += QStringLiteral(" tras importar: %1. ").arg(formatMoney(balance.ledger));
    if (balance.agrees()) return text + QStringLiteral("Coinciden.");
    return text + QStringLiteral("No coinciden: difieren en %1.").arg(formatMoney(balance.difference()));
}

QString importButtonText(std::size_t count) {
    if (count == 0) return QStringLiteral("Nada que importar");
    return QStringLiteral("Importar ") + counted(count, "movimiento", "movimientos");
}

QString importedText(const ImportOutcome& outcome) {
    // An outcome without a batch means nothing was recorded; the count below must not be read
    // before this check.
    if (!outcome.batch) return QStringLiteral("Nada que importar: no hay movimientos nuevos que registrar");
    const auto n = static_cast<std::size_t>(outcome.batch->lineCount);
    // The participle has to agree with the noun counted() picks: 1 gives "Importado 1 movimiento",
    // 3 gives "Importados 3 movimientos".
    return (n == 1 ? QStringLiteral("Importado ") : QStringLiteral("Importados ")) +
           counted(n, "movimiento", "movimientos") + QStringLiteral(" en ") + quoted(outcome.plan.target.name);
}

QString undoneText(const UndoOutcome& outcome) {
    QString text = QStringLiteral("Deshecha la importación de ") + quoted(outcome.batch.fileName) + QStringLiteral(": ") +
                   counted(outcome.removed, "movimiento borrado", "movimientos borrados");
    // With 3 removed and 1 already gone the text ends "3 movimientos borrados; 1 ya no estaba";
    // with none gone the second part is left out.
    if (outcome.alreadyGone > 0)
        text += QStringLiteral("; ") + counted(outcome.alreadyGone, "ya no estaba", "ya no estaban");
    return text;
}

QString lastImportText(const ImportBatch& batch) {
    return QStringLiteral("Última importación: ") + quoted(batch.fileName) + QStringLiteral(" en ") + quoted(batch.target) +
           QStringLiteral(", ") + counted(static_cast<std::size_t>(batch.lineCount), "movimiento", "movimientos");
}

}  // namespace lumarest
