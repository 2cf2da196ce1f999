// The numbers that the module and the page give the same meaning: the kinds
// of controls (page::Kind in web/page.h), what a control is in its row of
// a phone's sheet (page::RowPart), the keyboard it brings up (Keypad in
// ui/phone_layout.h) and a result list's commands (kodelcalc_list_command
// in web/main.cpp).

export const KIND = {
  LABEL: 0, LINK_LABEL: 1, TEXT_BOX: 2, BUTTON: 3, LIST_BOX: 4, COMBO_BOX: 5, FRAME: 6,
  OPTION_BUTTON: 7, PICTURE: 8,
};
// By number, the data-row value that the style sheet lays out.
export const ROW_PARTS = ['label', 'box', 'unit', 'button', 'text', 'frame', 'option', 'list',
  'picture'];
export const KEYPAD = { NONE: 0, TEXT: 1, DECIMAL: 2, PICKER: 3 };
export const COMMAND = { COPY: 0, COPY_ALL: 1 };
