// Which of the plug-in's surfaces a frame shows, decided in this one place for the frame pass and
// the window filter alike.
#pragma once

enum class Surface {
    none,
    panel,     // our player list in place of the client's
    settings,  // the settings window (the panel is not drawn meanwhile)
};

// The settings window while the settings mode is on; else the panel while the replacement is
// enabled and the client wants its list shown (TAB held) or find mode or the player menu holds
// it; else none.
Surface ShownSurface();
