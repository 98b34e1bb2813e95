/*
 * Words each ledger failure twice: in Spanish for the user and in a constructor-like form for
 * diagnostics. Both methods pass a set of lambdas to `when`, which runs the one matching the
 * stored case. There is no catch-all handler, so a case added to the variant must get a lambda in
 * both methods before the code compiles.
 */
#include "domain/failures/domain_failure.h"

namespace lumarest {

// Leaves out details the user does not need: the account id of InsufficientBalance appears only in
// toString.
std::string DomainFailure::message() const {
    using namespace failure;
    // Visiting requires one return type from all handlers. The explicit std::string provides it,
    // as a bare literal would return const char* while the concatenating handlers return
    // std::string. A NotFound with entity "Account" and id "a1" reads "Account no encontrado: a1".
    return when(Overloaded{
        [](const InsufficientBalance&) -> std::string { return "Saldo insuficiente en la cuenta seleccionada"; },
        [](const InvalidAmount&) -> std::string { return "Monto inválido"; },
        [](const NotFound& f) -> std::string { return f.entity + " no encontrado: " + f.id; },
        [](const SameAccountTransfer&) -> std::string { return "Origen y destino no pueden ser la misma cuenta"; },
        [](const CardAndAccountBothProvided&) -> std::string { return "Selecciona sólo tarjeta o sólo cuenta"; },
        [](const CardOrAccountRequired&) -> std::string { return "Selecciona tarjeta o cuenta"; },
        [](const InvalidInstallments&) -> std::string { return "Número de cuotas inválido"; },
        [](const RecurringChargeMustNotHaveInstallments&) -> std::string {
            return "Un recargo recurrente no puede registrarse en cuotas";
        },
        [](const RequiredField& f) -> std::string { return f.field + " es requerido"; },
        [](const DuplicateKey& f) -> std::string { return "Ya existe una categoría con esa clave: " + f.key; },
        [](const InvalidBillingDay&) -> std::string { return "Día de corte/pago inválido (debe ser entre 1 y 31)"; },
        [](const PaidInstallmentsNotLessThanTotal&) -> std::string {
            return "Las cuotas ya pagadas deben ser menores al total de cuotas";
        },
    });
}

std::string DomainFailure::toString() const {
    using namespace failure;
    const std::string head = "DomainFailure.";
    // Capturing by reference is enough because `when` calls the handler before `head` goes out of
    // scope. Adding to `head` already yields std::string, so these lambdas need no stated return
    // type.
    return when(Overloaded{
        [&](const InsufficientBalance& f) { return head + "insufficientBalance(accountId: " + f.accountId + ")"; },
        [&](const InvalidAmount&) { return head + "invalidAmount()"; },
        [&](const NotFound& f) { return head + "notFound(entity: " + f.entity + ", id: " + f.id + ")"; },
        [&](const SameAccountTransfer&) { return head + "sameAccountTransfer()"; },
        [&](const CardAndAccountBothProvided&) { return head + "cardAndAccountBothProvided()"; },
        [&](const CardOrAccountRequired&) { return head + "cardOrAccountRequired()"; },
        [&](const InvalidInstallments&) { return head + "invalidInstallments()"; },
        [&](const RecurringChargeMustNotHaveInstallments&) { return head + "recurringChargeMustNotHaveInstallments()"; },
        [&](const RequiredField& f) { return head + "requiredField(field: " + f.field + ")"; },
        [&](const DuplicateKey& f) { return head + "duplicateKey(key: " + f.key + ")"; },
        [&](const InvalidBillingDay&) { return head + "invalidBillingDay()"; },
        [&](const PaidInstallmentsNotLessThanTotal&) { return head + "paidInstallmentsNotLessThanTotal()"; },
    });
}

}  // namespace lumarest
