#include "app/ClassBindings.h"

namespace brisalm::app {

std::shared_ptr<anim::ClassRegistry> makeClassRegistry() {
    return std::make_shared<anim::ClassRegistry>();
}

} // namespace brisalm::app
