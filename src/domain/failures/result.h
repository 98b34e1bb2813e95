#pragma once

#include <utility>
#include <variant>

#include "domain/failures/domain_failure.h"

namespace lumarest {

// The success value of use cases that only write.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
struct SuccessResult {
    T value;
};

struct FailureResult {
    DomainFailure failure;
};

// The outcome of a use case: a value or one DomainFailure.
template <class T = Unit>
class Result {
public:
    Result(SuccessResult<T> s) : state_(std::move(s)) {}
    Result(FailureResult f) : state_(std::move(f)) {}
    Result(DomainFailure f) : state_(FailureResult{std::move(f)}) {}

    static Result success(T value = T{}) { return Result(SuccessResult<T>{std::move(value)}); }

    bool isSuccess() const { return std::holds_alternative<SuccessResult<T>>(state_); }
    const T& value() const& { return std::get<SuccessResult<T>>(state_).value; }
    // Moves the value out of a result that is not needed any more (a large plan, not copied).
    T value() && { return std::move(std::get<SuccessResult<T>>(state_).value); }
    const DomainFailure& failure() const { return std::get<FailureResult>(state_).failure; }

    template <class OnSuccess, class OnFailure>
    decltype(auto) when(OnSuccess&& onSuccess, OnFailure&& onFailure) const {
        if (isSuccess()) return std::forward<OnSuccess>(onSuccess)(value());
        return std::forward<OnFailure>(onFailure)(failure());
    }

private:
    std::variant<SuccessResult<T>, FailureResult> state_;
};

}  // namespace lumarest
