#pragma once

#include <string>

namespace fuzz {

/// A font set like the baked one, small enough to mutate: two faces, one with kerning, and three fonts.
inline std::string SmallFontSet() {
    std::string xml =
        "<Fonts>\n<Face em=\"48\" ascent=\"40\" lineHeight=\"56\" name=\"display\">\n<Page file=\"a.tga\"/>\n";
    for (int code : {32, 33, 63, 65, 66, 87, 97, 98, 0x416, 0x151}) {
        xml += "<Glyph code=\"" + std::to_string(code) + "\" page=\"0\" x=\"" + std::to_string(code % 200) +
               "\" y=\"0\" width=\"20\" height=\"50\" left=\"-4\" top=\"45\" advance=\"21.5\"/>\n";
    }
    xml += "<Kerning first=\"65\" second=\"87\" amount=\"-3.5\"/>\n</Face>\n";
    xml += "<Face em=\"32\" ascent=\"30\" lineHeight=\"40\" name=\"text\">\n<Page file=\"b.tga\"/>\n";
    xml +=
        "<Glyph code=\"63\" page=\"0\" x=\"0\" y=\"0\" width=\"10\" height=\"30\" left=\"0\" top=\"30\" "
        "advance=\"11\"/>\n</Face>\n";
    xml += "<Font size=\"26\" name=\"default\" face=\"display\"/>\n<Font size=\"22\" name=\"small\" face=\"text\"/>\n";
    xml += "<Font size=\"60\" name=\"big\" face=\"display\"/>\n</Fonts>\n";
    return xml;
}

}  // namespace fuzz
