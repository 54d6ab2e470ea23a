// The panel as text: what Scoreboard.asi drew through D3DX in the frames the scenario recorded
// (`record-text`). The panel draws, in this order: the count pill, the find field's text (its
// placeholder or the query), the title, the two tabs ("Online", "Left (N)"), the four column
// labels (the last PING, or LEFT on the "Left" tab), four texts per visible row (ID, name, score,
// ping or when they left) or the one line of a query without matches (or of nobody left), the
// frame-rate footer, and an open player menu: its header (the player's name and "ID n") and its
// items (three for a player who left).
#pragma once

#include "sim_harness.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct DrawnRow {
    std::string id, name, score, ping;
    uint32_t nameColor = 0;
};

struct DrawnPanel {
    int64_t frame = -1;
    std::string pill, field, title;
    std::string leftTab;  // "Left (N)"
    bool onLeftTab = false;  // the "Left" tab is shown (its last column is LEFT)
    std::vector<DrawnRow> rows;
    std::string noMatch;  // "No player matches ..." when a query lists nobody, "Nobody left ..."
    std::string footer;
    std::vector<std::string> menu;  // the open player menu's items, top down
    std::string menuName, menuId;   // its header: the player's name (fitted) and "ID n"
    bool wellFormed = false;  // pill, title and labels where expected, rows complete

    std::string Describe() const
    {
        std::string text = "frame " + std::to_string(frame) + ": [" + pill + "] [" + field + "] [" + title + "]";
        for (const DrawnRow& row : rows)
            text += " {" + row.id + " " + row.name + " " + row.score + " " + row.ping + "}";
        return text + " [" + footer + "]";
    }
};

inline DrawnPanel ParseDrawnPanel(const std::vector<const Event*>& texts)
{
    DrawnPanel panel;
    if (texts.empty())
        return panel;
    panel.frame = texts[0]->frame;
    if (texts.size() < 9 || texts[3]->Text("text") != "Online" || texts[4]->Text("text").rfind("Left (", 0) != 0 ||
        texts[5]->Text("text") != "ID" || texts[6]->Text("text") != "NAME" || texts[7]->Text("text") != "SCORE" ||
        (texts[8]->Text("text") != "PING" && texts[8]->Text("text") != "LEFT"))
        return panel;
    panel.pill = texts[0]->Text("text");
    panel.field = texts[1]->Text("text");
    panel.title = texts[2]->Text("text");
    panel.leftTab = texts[4]->Text("text");
    panel.onLeftTab = texts[8]->Text("text") == "LEFT";
    size_t i = 9;
    if (i < texts.size() && (texts[i]->Text("text").rfind("No player matches ", 0) == 0 ||
                             texts[i]->Text("text").rfind("Nobody left ", 0) == 0))
        panel.noMatch = texts[i++]->Text("text");
    // The menu's header is two texts before its first item.
    const auto menuAt = [&](size_t at) { return at + 2 < texts.size() && texts[at + 2]->Text("text") == "Copy name"; };
    while (i + 4 <= texts.size() && texts[i]->Text("text").rfind("FPS: ", 0) != 0 && !menuAt(i)) {
        DrawnRow row;
        row.id = texts[i]->Text("text");
        row.name = texts[i + 1]->Text("text");
        row.nameColor = static_cast<uint32_t>(texts[i + 1]->Int("color"));
        row.score = texts[i + 2]->Text("text");
        row.ping = texts[i + 3]->Text("text");
        panel.rows.push_back(row);
        i += 4;
    }
    if (i < texts.size() && texts[i]->Text("text").rfind("FPS: ", 0) == 0)
        panel.footer = texts[i++]->Text("text");
    if (i + 5 <= texts.size() && menuAt(i)) {
        panel.menuName = texts[i++]->Text("text");
        panel.menuId = texts[i++]->Text("text");
        for (int item = 0; item < 4 && i < texts.size(); ++item)
            panel.menu.push_back(texts[i++]->Text("text"));
    }
    panel.wellFormed = i == texts.size();
    return panel;
}

// One panel per frame in which the plug-in drew text, in frame order.
inline std::vector<DrawnPanel> ReadDrawnPanels(const RunResult& run)
{
    std::vector<DrawnPanel> panels;
    std::vector<const Event*> frameTexts;
    for (const Event& event : run.events) {
        if (event.type != "text" || event.Text("module") != "Scoreboard.asi")
            continue;
        if (!frameTexts.empty() && frameTexts[0]->frame != event.frame) {
            panels.push_back(ParseDrawnPanel(frameTexts));
            frameTexts.clear();
        }
        frameTexts.push_back(&event);
    }
    if (!frameTexts.empty())
        panels.push_back(ParseDrawnPanel(frameTexts));
    return panels;
}

// Texts another module drew (the client's own list: "samp.dll").
inline std::vector<std::string> TextsDrawnBy(const RunResult& run, const std::string& module)
{
    std::vector<std::string> texts;
    for (const Event& event : run.events)
        if (event.type == "text" && event.Text("module") == module)
            texts.push_back(event.Text("text"));
    return texts;
}

}  // namespace sim
