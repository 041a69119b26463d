#pragma once

#include <array>

namespace tavrolo {

/// The latest `Size` readings of a device, each with a counter for the peaks found in it. Positions wrap.
template <class Reading, unsigned Size>
class HistoryRing {
public:
    void Append(const Reading& reading) {
        ++appended;
        readings[appended % Size] = reading;
        counters[appended % Size] = 0;
    }

    /// Age 0 is the newest reading.
    const Reading& Get(unsigned age) const { return readings[(appended - age) % Size]; }
    Reading& GetNext(unsigned age) { return readings[(appended + age + 1) % Size]; }

    unsigned GetAppendedCount() const { return appended; }
    unsigned GetStoredCount() const { return appended < Size ? appended : Size; }

    unsigned& Counter(unsigned position) { return counters[position % Size]; }
    unsigned& NewestCounter() { return Counter(appended); }
    void ClearCounters() { counters.fill(0); }

private:
    static_assert((Size & (Size - 1)) == 0, "Positions must stay in step when the count overflows");

    std::array<Reading, Size> readings{};
    std::array<unsigned, Size> counters{};
    unsigned appended = 0;
};

}  // namespace tavrolo
