#pragma once

#include <functional>

namespace orvandel {

/// A callback, by result and argument types: `Delegate<String, const String&>`.
template <class Result, class... Arguments>
using Delegate = std::function<Result(Arguments...)>;

}  // namespace orvandel
