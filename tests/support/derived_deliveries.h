#pragma once

#include <variant>

#include "application/reports/derived_value.h"
#include "support/delivery_log.h"

namespace lumarest::testing {

// Listens to a derived value for its own lifetime.
template <class T>
class Deliveries : public DeliveryLog<T> {
public:
    explicit Deliveries(DerivedValue<T>& value) : listening_(value.listen(this->sink())) {}
    T awaitValue(std::size_t n) { return std::get<T>(this->await(n)); }

private:
    typename DerivedValue<T>::Listening listening_;
};

}  // namespace lumarest::testing
