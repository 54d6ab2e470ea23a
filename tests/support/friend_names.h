// The friend list as a test reads it: its names in order, joined by commas.
#pragma once

#include "core/friend_list.h"

#include <string>

inline std::string JoinedFriendNames(const FriendList& list)
{
    std::string text;
    for (int32_t i = 0; i < list.count; ++i)
        text += (i > 0 ? "," : "") + std::string(list.names[i]);
    return text;
}
