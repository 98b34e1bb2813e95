#pragma once

#include <memory>
#include <mutex>

namespace lumarest {

// A shared object made on first use, exactly once, from whichever thread asks first.
template <class T>
class Lazy {
public:
    template <class Make>
    T& get(Make&& make) {
        std::call_once(once_, [&] { value_ = make(); });
        return *value_;
    }

private:
    std::once_flag once_;
    std::unique_ptr<T> value_;
};

}  // namespace lumarest
