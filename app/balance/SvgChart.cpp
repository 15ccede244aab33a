/*
 * Writes a chart as a string of SVG markup. Bars and Lines each build only their marks and hand
 * them to Frame, which adds the title, grid, labels, guides and legend around them. All of them
 * place things through X and Y, so marks, grid and guides share one scale. Texts and colours taken
 * from the chart's fields pass through Escape on their way into the markup.
 */
#include "app/balance/SvgChart.h"

#include <algorithm>

#include <fmt/format.h>

namespace app {

namespace {

constexpr double kWidth = 760, kHeight = 300;
// Margins around the plot, in SVG units: the right one holds the legend, the left one the value
// labels. What remains is 574 wide and 224 high, with the baseline at y = 258.
constexpr double kLeft = 56, kRight = 130, kTop = 34, kBottom = 42;
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;
constexpr const char* kMissColor = "#d00";

std::string Number(double v) {
    // Four significant digits: 0.33333 becomes 0.3333, and 123456 becomes 1.235e+05.
    return fmt::format("{:.4g}", v);
}

bool Missed(const SvgChart::Series& s, std::size_t i) {
    // `missed` may be shorter than the categories; those beyond its end count as not missed.
    return i < s.missed.size() && s.missed[i];
}

}  // namespace

std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    // One pass over the input, so the ampersands of the replacements are not escaped again. A
    // single quote passes unchanged, which fits because the attributes here are written in double
    // quotes.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

double SvgChart::X(std::size_t category) const {
    // At least one category is assumed, to avoid dividing by zero. Seven categories get slots 82
    // wide, with centres at 97, 179 and so on.
    const double n = static_cast<double>(std::max<std::size_t>(1, categories.size()));
    return kLeft + kPlotW * (static_cast<double>(category) + 0.5) / n;
}

double SvgChart::Y(double value) const {
    // SVG's y grows downwards, so the share is taken from 1: with yMax = 1 a value of 0.25 lands
    // at 34 + 224 × 0.75 = 202. Values outside 0 to yMax are drawn at the edge of the plot, and a
    // yMax that is not positive is replaced by 1.
    const double top = yMax > 0 ? yMax : 1;
    return kTop + kPlotH * (1.0 - std::clamp(value / top, 0.0, 1.0));
}

std::string SvgChart::Frame(const std::string& body) const {
    std::string s = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" width="{0}" height="{1}" role="img">)"
        "\n<title>{2}</title>\n"
        R"(<text x="{3}" y="20" font-size="15" font-weight="bold">{2}</text>)"
        "\n",
        kWidth, kHeight, Escape(title), kLeft);
    // Grid and axis labels.
    for (int i = 0; i <= 4; ++i) {
        // Four equal steps make five lines; yMax = 1 gives the labels 0, 0.25, 0.5, 0.75 and 1.
        const double v = yMax * i / 4.0, y = Y(v);
        s += fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#ddd"/>)"
                         R"(<text x="{}" y="{:.1f}" font-size="11" text-anchor="end">{}</text>)"
                         "\n",
                         kLeft, y, kLeft + kPlotW, y, kLeft - 6, y + 4, Number(v));
    }
    s += fmt::format(
        R"~(<text transform="translate(14 {:.1f}) rotate(-90)" font-size="11" text-anchor="middle">{}</text>)~"
        "\n",
        kTop + kPlotH / 2, Escape(yLabel));
    for (std::size_t c = 0; c < categories.size(); ++c) {
        // One series missing its target is enough to turn the label of the category red.
        bool anyMiss = false;
        for (const auto& ser : series) anyMiss = anyMiss || Missed(ser, c);
        s += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="middle"{}>{}</text>)"
                         "\n",
                         X(c), kTop + kPlotH + 18,
                         anyMiss ? fmt::format(R"( fill="{}" font-weight="bold")", kMissColor) : "",
                         Escape(categories[c]));
    }
    s += fmt::format(R"(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" stroke="#444"/>)"
                     R"(<line x1="{0}" y1="{2}" x2="{3}" y2="{2}" stroke="#444"/>)"
                     "\n",
                     kLeft, kTop, kTop + kPlotH, kLeft + kPlotW);
    // SVG paints in document order: the marks cover the grid and axes, and the guides below are
    // drawn over the marks.
    s += body;
    for (const auto& g : guides) {
        const double y = Y(g.value);
        s += fmt::format(
            R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#888" stroke-dasharray="6 3"/>)"
            R"(<text x="{}" y="{:.1f}" font-size="10" fill="#555" text-anchor="end">{}</text>)"
            "\n",
            kLeft, y, kLeft + kPlotW, y, kLeft + kPlotW - 4, y - 3, Escape(g.label));
    }
    // Legend.
    double ly = kTop + 6;
    for (const auto& ser : series) {
        // Skipped before `ly` moves on, so a hidden series leaves no gap in the legend.
        if (!ser.inLegend) continue;
        s += fmt::format(R"(<rect x="{}" y="{:.1f}" width="12" height="12" fill="{}"/>)"
                         R"(<text x="{}" y="{:.1f}" font-size="12">{}</text>)"
                         "\n",
                         kLeft + kPlotW + 14, ly, Escape(ser.color), kLeft + kPlotW + 32, ly + 10,
                         Escape(ser.name));
        ly += 18;
    }
    // Placed at the `ly` the loop ended with, so the note follows the last legend entry.
    s += fmt::format(R"(<text x="{}" y="{:.1f}" font-size="11" fill="{}">red: target missed</text>)"
                     "\n",
                     kLeft + kPlotW + 14, ly + 10, kMissColor);
    return s + "</svg>\n";
}

std::string SvgChart::Bars() const {
    std::string body;
    const double n = static_cast<double>(std::max<std::size_t>(1, categories.size()));
    // The bars of a category fill 80% of its slot, leaving a gap between groups. With seven
    // categories and two series, a group is 65.6 wide and each bar gets 32.8, of which 30.8 is
    // drawn.
    const double group = kPlotW / n * 0.8;
    const double bar = group / static_cast<double>(std::max<std::size_t>(1, series.size()));
    for (std::size_t si = 0; si < series.size(); ++si) {
        const auto& ser = series[si];
        for (std::size_t c = 0; c < categories.size() && c < ser.values.size(); ++c) {
            // A missing figure leaves its place empty, whereas a figure of 0 still gets a thin
            // bar.
            if (!ser.values[c]) continue;
            const double v = *ser.values[c];
            // The place follows from the series index alone, so a series keeps its position in
            // each group even where another has no figure.
            const double x = X(c) - group / 2 + bar * static_cast<double>(si);
            // A value of 0 would have no height and be invisible. It gets height 1, and the min()
            // below lifts its top from 258 to 257 so that it still stands on the baseline.
            const double y = Y(v), h = std::max(1.0, kTop + kPlotH - y);
            const bool miss = Missed(ser, c);
            body += fmt::format(R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"{}>)"
                                R"(<title>{} level {}: {}</title></rect>)"
                                "\n",
                                x + 1, std::min(y, kTop + kPlotH - 1), bar - 2, h, Escape(ser.color),
                                miss ? fmt::format(R"( stroke="{}" stroke-width="2.5")", kMissColor) : "",
                                Escape(ser.name), Escape(categories[c]), Number(v));
            // The sign sits centred above the bar, so a miss can be told without seeing the
            // colour.
            if (miss)
                body +=
                    fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13" font-weight="bold" fill="{}" )"
                                R"(text-anchor="middle">!</text>)"
                                "\n",
                                x + bar / 2, std::min(y, kTop + kPlotH - 1) - 4, kMissColor);
        }
    }
    return Frame(body);
}

std::string SvgChart::Lines() const {
    std::string body;
    for (const auto& ser : series) {
        std::string points;
        // A category without a figure adds no point, so the line runs straight from the neighbour
        // before it to the one after.
        for (std::size_t c = 0; c < categories.size() && c < ser.values.size(); ++c)
            if (ser.values[c]) points += fmt::format("{:.1f},{:.1f} ", X(c), Y(*ser.values[c]));
        body += fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2"{}/>)"
                            "\n",
                            points, Escape(ser.color), ser.dashed ? R"( stroke-dasharray="5 4")" : "");
        // The circles come after their line and so lie on top of it. They also show a series with
        // a single figure, for which the polyline has nothing to connect.
        for (std::size_t c = 0; c < categories.size() && c < ser.values.size(); ++c) {
            if (!ser.values[c]) continue;
            const bool miss = Missed(ser, c);
            // A miss is drawn larger, with radius 5 instead of 3, as well as outlined in red. The
            // nested title is what browsers show as a tooltip.
            body += fmt::format(
                R"(<circle cx="{:.1f}" cy="{:.1f}" r="{}" fill="{}"{}><title>{} level {}: {}</title></circle>)"
                "\n",
                X(c), Y(*ser.values[c]), miss ? 5 : 3, Escape(ser.color),
                miss ? fmt::format(R"( stroke="{}" stroke-width="2.5")", kMissColor) : "", Escape(ser.name),
                Escape(categories[c]), Number(*ser.values[c]));
        }
    }
    return Frame(body);
}

}  // namespace app
