#pragma once

namespace tavrolo {

/// Registers the states of the front end, its popups and overlays, and the objects that their casts hold.
void RegisterFrontEndClasses();

}  // namespace tavrolo
