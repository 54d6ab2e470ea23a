// The keys of the interface's texts: one for every text a surface shows, the same in every
// language's table (translations.h); ui_text.h looks them up.
#pragma once

#include <cstdint>

enum class TextId : int32_t {
    // The scoreboard panel.
    serverFallback,   // the title when the server's name cannot be read
    findPlaceholder,  // the find field at rest
    playersOnline,    // the count pill: {n} players (plural)
    playersLeft,      // the count pill on the "Left" tab: {n} players who left (plural)
    matchesOfAll,     // the count pill while a query is set: {n} of {m}
    noPlayerMatches,  // the one line of a query that lists nobody: {query}
    noLeftPlayers,    // the one line of a "Left" tab that lists nobody
    columnId,
    columnName,
    columnScore,
    columnPing,
    columnLeft,        // where the ping stands on the "Left" tab: when they left
    frameRate,         // {n} frames a second
    frameRateUnknown,  // before the meter has a figure
    // The player menu.
    menuCopyName,
    menuCopyId,
    menuAddFriend,
    menuRemoveFriend,
    menuSendClick,
    menuPlayerId,  // its header's id: {n}
    // Toasts.
    toastCopied,
    toastNotCopied,
    toastFriendsFull,
    toastNotAdded,
    toastSaved,
    toastNotSaved,
    toastReset,
    // The settings window.
    windowTitle,
    sectionGeneral,
    sectionAppearance,
    modernTab,
    showFps,
    sortOrder,
    sortById,
    sortByScore,
    sortByName,
    sortByPing,
    playerColor,
    colorDot,
    colorText,
    colorNone,
    friendsFirst,
    readableColors,
    visibleRows,
    tabScale,
    opacity,
    language,
    resetToDefaults,
    closeWindow,
    windowFooter,  // {version}
    percent,       // a slider's value: {n} per cent
    // The mods rail.
    railMods,
    railMoreSettings,
    railLowFps,
    // The panel's tabs and the friends' alerts.
    tabOnline,
    tabLeft,        // {n} players who left
    agoJustNow,
    agoMinutes,     // {n}
    playerJoined,   // {name}
    playerLeft,     // {name}
    friendsJoined,  // {n} (plural)
    friendsLeft,    // {n} (plural)
    friendAlerts,
    count
};
constexpr int32_t textIdCount = static_cast<int32_t>(TextId::count);
