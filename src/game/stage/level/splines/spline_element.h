#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/singleton.h"
#include "game/stage/level/elements/game_element.h"
#include "game/stage/level/splines/editable_spline.h"

namespace tavrolo {

/// A named path in a level. Unless its data says otherwise, the spline is scaled to a quarter.
class SplineElement : public GameElement {
public:
    SplineElement();
    SplineElement(const SplineElement& other);
    SplineElement& operator=(const SplineElement&) = delete;
    ~SplineElement() override;

    void Serialize(Serializer& serializer) override { spline->Serialize(serializer); }

    /// Shared only so that followers can hold it weakly.
    const std::shared_ptr<EditableSpline>& GetSpline() const { return spline; }

private:
    const std::shared_ptr<EditableSpline> spline = std::make_shared<EditableSpline>();
};

/// Every live spline element, the oldest first. For one thread at a time.
struct SplineElementList : Singleton<SplineElementList> {
    /// The last of exactly this name, or null.
    const SplineElement* Find(std::string_view name) const;

    std::vector<const SplineElement*> elements;
};

}  // namespace tavrolo
