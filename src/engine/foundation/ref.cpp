#include "engine/foundation/ref.h"

namespace orvandel {

// Out of line: the rare path stays out of every destructor that drops a reference.
void ReferenceCounted::Delete() const {
    delete this;
}

}  // namespace orvandel
