#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// A small chart written as inline SVG: grouped bars or lines over labelled categories, with a
// legend, horizontal guide lines and points marked as missing their target.
class SvgChart {
public:
    struct Series {
        std::string name;
        std::string color;                          // any SVG colour
        std::vector<std::optional<double>> values;  // one per category; none: no figure
        std::vector<bool> missed;                   // per category: drawn with a red mark
        bool dashed = false;                        // lines only
        bool inLegend = true;
    };
    struct Guide {
        double value = 0;
        std::string label;
    };

    std::string title;
    std::string yLabel;
    double yMax = 1;
    std::vector<std::string> categories;
    std::vector<Series> series;
    std::vector<Guide> guides;

    std::string Bars() const;
    std::string Lines() const;

    // Text made safe for XML and HTML.
    static std::string Escape(const std::string& text);

private:
    std::string Frame(const std::string& body) const;
    double X(std::size_t category) const;  // centre of a category
    double Y(double value) const;
};

}  // namespace app
