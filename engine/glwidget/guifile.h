#ifndef QUARN_GLWIDGET_GUIFILE_H
#define QUARN_GLWIDGET_GUIFILE_H

#include <string>

class Theme;

// The theme registered under the file name; on first use it is created with
// the built-in defaults, registered and read from that file. So each theme
// file is read once, however many lines or widgets name it.
Theme* ThemeFromFile(const std::string& file);

// A new theme with the built-in defaults, registered under name. The theme it
// replaces there stays alive for the widgets still drawn with it.
Theme* ReplaceTheme(const std::string& name);

#endif
