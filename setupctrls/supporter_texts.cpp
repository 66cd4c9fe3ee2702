/*
 * Builds the fixed texts of the setup windows. HelpText returns a whole RTF document for the help
 * window's rich edit, and SupportText returns plain text for the support memo. Both insert the
 * caller's company and card names as given.
 */
#include "setupctrls/supporter_texts.h"

namespace setupctrls {

namespace {
// Line break between pieces of text. In HelpText it only splits the RTF source, since RTF ignores
// bare CR LF and \par makes the breaks. In SupportText it makes the memo's line breaks.
const char* const kCrLf = "\r\n";
}

std::string HelpText(const THelpTextSettings& s) {
    std::string t;
    // Header with one font (f0) and a four-entry colour table that \cf0 to \cf3 index in order.
    // The text starts at \fs32, 16 points, since RTF sizes are in half-points.
    t += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
         "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
         "\\red255\\green64\\blue64;}"
         "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    t += kCrLf;
    t += "{\\b ";
    t += s.companyName + " " + s.cardName + (s.series ? " Series" : "");
    // Closes the bold title group, then drops to 12 points (\fs24) for the rest of the document.
    t += " Settings Program}\\par\\par\\fs24";
    t += kCrLf;
    t += "This program will help you configure the option jumpers and settings associated with this product. "
         "You should have the product in-hand when first using this program.\\par\\par";
    t += kCrLf;
    t += "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par";
    t += kCrLf;
    t += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
         "features of the product family.\\par\\par";
    t += kCrLf;
    t += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually controlling "
         "the hardware device. Run this settings program again once the card is installed. ";
    t += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
         "{\\cf3 calibration circles}.\\par\\par";
    t += kCrLf;
    t += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
         "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. ";
    t += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par";
    t += kCrLf;
    // Only multi-port products get the note about repeating the jumper setup for each port.
    if (s.multiPort) {
        t += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
             "for each port are handled identically; ";
        t += "this program only shows the setup once, but you need to perform this setup for each group of options "
             "on your device.\\par\\par";
        t += kCrLf;
    }
    // The File-menu hint appears only when a card-list handler is assigned, the same case in which
    // BuildCardList adds that menu entry.
    if (s.cardList) {
        t += "To see a list of " + s.cardName + " cards installed, click \"Display " + s.cardName +
             " Cards Installed\" under the File menu.\\par\\par";
        t += kCrLf;
    }
    // Closes the group opened by {\rtf1, ending the document.
    t += "}";
    return t;
}

std::string SupportText(const std::string& companyName, const std::string& callHow) {
    // The doubled kCrLf leaves one blank line between the two paragraphs.
    return "There are several ways to get technical support. First and fastest is to skim the relevant sections of "
           "the manual. However, some questions require personal assistance, and " +
           companyName + " stands ready to provide that help. You can call us " + callHow +
           " for any of your product questions." + kCrLf + kCrLf +
           "In order to provide the best and fastest support possible, we ask that you be at your computer when you "
           "call, and have the " +
           companyName + " product manual and Vantrell CD at hand.";
}

}  // namespace setupctrls
