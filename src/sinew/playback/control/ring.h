#pragma once

namespace sinew {

/// A circular list threaded through two members of its items. One item is the sentinel, and alone in an empty list.
template <class T, T* T::*Previous, T* T::*Next>
struct Ring {
    static constexpr void MakeEmpty(T& sentinel) { sentinel.*Previous = sentinel.*Next = &sentinel; }

    static void InsertAfter(T& position, T& item) {
        item.*Previous = &position;
        item.*Next = position.*Next;
        (position.*Next)->*Previous = &item;
        position.*Next = &item;
    }

    static void Remove(T& item) {
        (item.*Previous)->*Next = item.*Next;
        (item.*Next)->*Previous = item.*Previous;
    }

    /// For a range-based loop, during which no item may leave the list.
    class Items {
    public:
        struct Iterator {
            T* item;

            T& operator*() const { return *item; }
            void operator++() { item = item->*Next; }
            bool operator==(const T* sentinel) const { return item == sentinel; }
        };

        explicit Items(const T& sentinel) : sentinel(sentinel) {}
        Iterator begin() const { return {sentinel.*Next}; }
        const T* end() const { return &sentinel; }

    private:
        const T& sentinel;
    };
};

}  // namespace sinew
