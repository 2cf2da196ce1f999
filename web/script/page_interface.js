// The numbers that the module and the page give the same meaning: the kinds
// of controls (page::Kind in web/page.h) and a result list's commands
// (kodelcalc_list_command in web/main.cpp).

export const KIND = {
  LABEL: 0, LINK_LABEL: 1, TEXT_BOX: 2, BUTTON: 3, LIST_BOX: 4, COMBO_BOX: 5, FRAME: 6,
  OPTION_BUTTON: 7, PICTURE: 8,
};
export const COMMAND = { COPY: 0, COPY_ALL: 1 };
