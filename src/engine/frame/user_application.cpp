#include "engine/frame/user_application.h"

#include "engine/frame/environment.h"

namespace orvandel {

String OrvandelUserApplication::GetWindowTitle() const {
    return Environment::Instance().projectName;
}

}  // namespace orvandel
