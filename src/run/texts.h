/*
 * Holds compile-time constants for the launcher's banner, its help, the labels of its report and
 * its error messages. They differ in their line ends: the banner closes each of its lines with CR
 * LF, HelpTitle begins with one, and the others carry none, so the code that prints those has to
 * supply the breaks.
 */
#pragma once

// The program's own user-visible texts, in Windows-1251.

#include "text/cp1251.h"

namespace zandrel::texts {

// The text lines are padded with spaces to a common width, so a changed wording needs its padding
// adjusted as well.
inline constexpr Cp1251 Banner{
    "                                                      \r\n"
    " ============================{ brenvoll & tarquist }===\r\n"
    "                                                      \r\n"
    "   Автоматически выбираем версию WorldOfTanks.exe     \r\n"
    "   совместимую с файлом реплея                        \r\n"
    "   на основе даты внутри файла реплея.                \r\n"
    "                                                      \r\n"
    "   С использованием TRegExp class library             \r\n"
    "   (c) Zandrel developers, 2026                       \r\n"
    "                                                      \r\n"
    " ======================================================\r\n"
    "                                                      \r\n"};

inline constexpr Cp1251 HelpTitle{"\r\n Справка:"};
inline constexpr Cp1251 HelpContextMenu{"     В контестном меню проводника у ФАЙЛА РЕПЛЕЯ "};
inline constexpr Cp1251 HelpOpenWith{"     выберите  [Открыть с помощью...]  и укажите "};
inline constexpr Cp1251 HelpIndent{"     "};
inline constexpr Cp1251 HelpPathsFile{"     Не забудьте поправить wot_paths.ini"};
inline constexpr Cp1251 HelpSpace{" "};
inline constexpr Cp1251 HelpEnter{"<Enter>"};

// Each label ends with a space, so a value can follow directly. Padding puts '=' in one column for
// the three replay labels and in another for the two EXE labels.
inline constexpr Cp1251 ReportReplay{"- файла реплея  = "};
inline constexpr Cp1251 ReportXmlVersion{"- версия из xml = "};
inline constexpr Cp1251 ReportBattleDate{"- дата боя      = "};
inline constexpr Cp1251 ReportExeFile{"- EXE файл     = "};
inline constexpr Cp1251 ReportExeVersion{"- Версия EXE   = "};

inline constexpr Cp1251 ReplayNotFound{"Ошибка: REPLAY файл не найден!"};
inline constexpr Cp1251 NoSuitableExe{"Ошибка: не удалось найти подходящего EXE-файла!"};
inline constexpr Cp1251 ExeNotFound{"Ошибка: EXE-файл не найден!"};

} // namespace zandrel::texts
