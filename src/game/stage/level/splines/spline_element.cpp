#include "game/stage/level/splines/spline_element.h"

#include <algorithm>

namespace tavrolo {

SplineElement::SplineElement() {
    spline->owner = this;
    spline->SetName("CameraElement");
    spline->transform.SetScale({0.25f, 0.25f, 0.25f});
    SplineElementList::Instance().elements.push_back(this);
}

SplineElement::SplineElement(const SplineElement& other) : SplineElement() {
    GameElement::operator=(other);
    *spline = *other.spline;
    spline->owner = this;
}

SplineElement::~SplineElement() {
    if (SplineElementList* list = SplineElementList::Existing()) std::erase(list->elements, this);
}

const SplineElement* SplineElementList::Find(std::string_view name) const {
    const auto found = std::find_if(elements.rbegin(), elements.rend(),
                                    [&](const SplineElement* element) { return element->GetName() == name; });
    return found == elements.rend() ? nullptr : *found;
}

}  // namespace tavrolo
