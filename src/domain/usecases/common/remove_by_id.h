#pragma once

#include <string>

#include "domain/failures/result.h"

namespace lumarest {

// Deletes the one row with that id and nothing else: rows that name it keep
// the name or key they stored. An unknown id succeeds and changes nothing.
template <class Repository>
class RemoveById {
public:
    explicit RemoveById(Repository& repository) : repository_(repository) {}
    Result<> call(const std::string& id) {
        repository_.remove(id);
        return Result<>::success();
    }

private:
    Repository& repository_;
};

}  // namespace lumarest
