#pragma once
// Import files made by code: a Citizen *.wgm with its field texts placed at their offsets,
// and a Mares Guardian text export with its sections and keys.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

struct CitizenFile {
    std::string mark = "M";
    std::string date = "2007,06,05";
    std::string firstName = "Anna & Bob";
    std::string secondName = "Lac d'Annecy";
    std::string weather = "SUNNY";
    std::string comment = "Belle visibilit\xE9";
    std::string air = "23.7";
    std::string start = "10,15";
    std::string end = "10,27";
    std::string interval = "01,30";
    std::string diveTime = "00,12";
    std::string maxDepth = "184";
    std::string water = "145";
    // One text a depth value (every fourth group); the other groups hold "9999".
    std::vector<std::string> depths = {"30", "60", "90", "120", "150", "180", "184", "184",
                                       "184", "184", "184", "184", "184", "184", "184", "184",
                                       "184", "184", "184", "184", "184", "184", "184", "184",
                                       "170", "150", "120", "90", "60", "30", "15", "10",
                                       "5", "0", "0"};
    // The group count the file states; -1: the four groups a depth that it holds.
    int groups = -1;

    std::string Bytes() const
    {
        const int count = groups < 0 ? static_cast<int>(4 * depths.size()) : groups;
        const std::size_t written = 4 * depths.size();
        std::string bytes(493 + 4 * written, ' ');
        auto put = [&bytes](std::size_t at, std::size_t width, const std::string& text) {
            bytes.replace(at, std::min(width, text.size()), text.substr(0, width));
        };
        put(0, 2, mark);
        put(2, 14, date);
        put(39, 21, firstName);
        put(60, 21, secondName);
        put(81, 9, weather);
        put(90, 201, comment);
        put(291, 9, air);
        put(300, 9, start);
        put(309, 9, end);
        put(318, 6, interval);
        put(324, 9, diveTime);
        put(337, 4, maxDepth);
        put(345, 4, water);
        put(485, 5, std::to_string(count));
        for (std::size_t g = 0; g < written; ++g) {
            put(493 + 4 * g, 4, g % 4 == 3 ? depths[g / 4] : "9999");
        }
        return bytes;
    }
};

struct MaresText {
    std::vector<std::pair<std::string, std::string>> general = {
        {"divedate", "05-06-2007"}, {"divetime", "10:15"}, {"temperature", "18"}, {"numpoints", "3"}};
    std::vector<int> points = {10, 16, 4};

    std::string Text() const
    {
        std::string text = "[general]\r\n";
        for (const auto& [key, value] : general)
            text += key + "=" + value + "\r\n";
        text += "\r\n[points]\r\n";
        for (std::size_t k = 0; k < points.size(); ++k)
            text += "p" + std::to_string(k + 1) + "=" + std::to_string(points[k]) + "\r\n";
        return text;
    }
};
