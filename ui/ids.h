// The program's own window ids (the toolkit's standard ids are used wherever one exists).
#pragma once

enum
{
    ID_LABEL_FORMAT_FIRST = 6099,
    ID_LABEL_FORMAT_LAST = 6108,
    ID_SEARCH = 6199,
    ID_TAB_CALENDAR = 6299,
    ID_TAB_MANIPS = 6300,
    ID_TAB_STOCK = 6301,
    ID_TAB_BASKET = 6302,
    ID_TAB_LABELS = 6303,
    ID_IMPORT = 6399,
    ID_EXPORT = 6400,
    ID_ORDER_FORM = 6401,
    ID_TOOLS_MENU = 6499,
    ID_SCHOOL = 6500,
    ID_ROOMS = 6501,
    ID_PROVIDERS = 6502,
    ID_CHANGE_USER = 6503,
    ID_USERS = 6504,
    ID_ADD_TO_BASKET = 6599,
    ID_LABEL_FORMAT_MENU = 6600,
    ID_CUSTOM_LABEL = 6601,
    ID_SAFETY_SHEET = 6602,
    ID_LABEL_HEADER = 6603,
    ID_VIEW_MENU = 6699,
    ID_DAY_VIEW = 6700,
    ID_WEEK_VIEW = 6701,
    // Controls with handlers: 6999 to 7101, given out by the dialogs' own headers.
    ID_CONTROL_FIRST = 6999,
    ID_CONTROL_LAST = 7101
};
