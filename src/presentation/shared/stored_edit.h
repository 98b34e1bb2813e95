#pragma once

#include <optional>
#include <string>

#include "domain/entities/record.h"
#include "domain/failures/result.h"

namespace lumarest {

// Applies `change` to a row as stored when the ledger job runs, not to the
// screen's copy: that copy may predate a write still queued (two edits sent
// before the list refreshes would undo each other) or one made elsewhere (a
// transaction that moved a balance). `stored` is the row read in the job;
// `save` stores the changed row. Call it inside the ledger job.
template <class Entity, class Change, class Save>
Result<> saveChangedRow(const std::optional<Entity>& stored, const char* entity, const std::string& id,
                        const Change& change, Save save) {
    if (!stored) return DomainFailure::notFound(entity, id);
    return save(copyWith(*stored, change));
}

}  // namespace lumarest
