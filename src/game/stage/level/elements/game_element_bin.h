#pragma once

#include <typeinfo>
#include <vector>

#include "engine/data/object/factory.h"
#include "game/stage/level/elements/game_element.h"

namespace tavrolo {

/// Borrows elements of one class, and drives them in the order in which they were added.
class GameElementBinBase {
public:
    virtual ~GameElementBinBase() = default;

    /// True for exactly the bin's class, not for one derived from it.
    virtual bool IsOfType(const GameElement& element) const = 0;
    /// The element must pass `IsOfType`.
    virtual void Add(GameElement& element) = 0;

    virtual void UpdateAll(float dt) = 0;
    virtual void RenderAll(RendererInterface& renderer) = 0;
    virtual void SubmitAll() = 0;

    virtual void PrintTypeName() const = 0;
};

template <class T>
class GameElementBin : public GameElementBinBase {
public:
    bool IsOfType(const GameElement& element) const override { return typeid(element) == typeid(T); }
    void Add(GameElement& element) override { elements.push_back(static_cast<T*>(&element)); }

    // Knowing the class saves a virtual call for each element.
    void UpdateAll(float dt) override {
        for (T* element : elements) element->T::Update(dt);
    }
    void RenderAll(RendererInterface& renderer) override {
        for (T* element : elements) element->T::Render(renderer);
    }
    void SubmitAll() override {
        for (T* element : elements) GetDefaultRenderer().Render(*element);
    }

    void PrintTypeName() const override { LoadStepHook("  %s\n", typeid(T).name()); }

private:
    std::vector<T*> elements;
};

using GameElementFactory = Factory<GameElement>;
using GameElementBinFactory = Factory<GameElementBinBase>;

/// Enters an element class in the object and element factories, and its bin as "GameElementBin<className>".
template <class T>
void RegisterGameElement(const String& className) {
    Factory<Object>::Instance().Register<T>(className);
    GameElementFactory::Instance().Register<T>(className);
    GameElementBinFactory::Instance().Register<GameElementBin<T>>("GameElementBin" + className);
}

}  // namespace tavrolo
