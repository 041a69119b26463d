#pragma once

namespace orvandel {}

/// The game is written in the engine's vocabulary, and uses it unqualified.
namespace tavrolo {
using namespace orvandel;
}
