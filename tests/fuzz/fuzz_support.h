#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// What the fuzz programs share. Bad input is meant to be reported, so reports are dropped rather than printed; a
/// fault is what the sanitizers or a hang catch.
namespace fuzz {

/// Once per process: drops reports, and makes a scratch folder the file system's root, with "[PP]" as "DvdPc" and the
/// player's folders below it, as the game has them.
void SetUp();

/// The scratch folder.
const std::string& Root();

/// Replaces a file below the scratch folder, making the folders on the way.
void WriteFile(std::string_view relative, std::span<const uint8_t> bytes);

/// Takes numbers off the front of the input, as zeros once it runs out, to choose how the rest is read.
class InputPrefix {
public:
    explicit InputPrefix(std::span<const uint8_t> input) : input(input) {}

    uint8_t TakeByte();
    uint16_t TakeUInt16();

    /// What has not been taken.
    std::span<const uint8_t> Rest() const { return input; }

private:
    std::span<const uint8_t> input;
};

}  // namespace fuzz
