// The loaded client of a test: a fake samp.dll of build 1 (fakes/fake_client_image.h) whose
// command and cursor functions are recorded in clientCalls, with its game object and its
// scoreboard object, whose first field says whether the list is shown (TAB held). The client the
// test found is the loaded one again when this goes.
#pragma once

#include "client/client_module.h"
#include "fakes/fake_client_image.h"
#include "game/game_memory.h"

#include <cstdint>

class RecordingClient {
public:
    RecordingClient()
    {
        if (!image_.valid())
            return;
        image_.RouteClientFunctions(1);
        image_.PlaceObject(GetAddressBook(1)->gameObjectSlot);
        list_ = image_.PlaceObject(GetAddressBook(1)->scoreboardObjectSlot);
        saved_ = loadedClient;
        loadedClient = image_.AsClient(1);
        clientCalls.clear();
    }
    ~RecordingClient()
    {
        if (image_.valid())
            loadedClient = saved_;
        clientCalls.clear();
    }
    RecordingClient(const RecordingClient&) = delete;
    RecordingClient& operator=(const RecordingClient&) = delete;

    bool valid() const { return image_.valid(); }
    void ShowList(bool shown) { WriteU32(list_, shown ? 1 : 0); }

private:
    FakeClientImage image_;
    ClientModule saved_ = {};
    uintptr_t list_ = 0;
};
