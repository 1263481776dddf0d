#pragma once
// Shared records and assets. "The same object" tests compare these pointers.
#include <memory>

namespace vorn {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace vorn
