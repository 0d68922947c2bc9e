#pragma once

// The black-mark dialog ("BlaceMarkSet"): sensor on and off, mark spacing and width, cut and
// print-start positions relative to the mark, and three test tickets. Distances are kept in
// Printer.ini (section SET) when their command is given.

#include "ui/dialog_base.h"

class LinkManager;
struct BlmOffset;

class CBlackMark : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int {
        IDC_FEED_DIRECTION = 1000,
        IDC_BACK_DIRECTION = 1001,
        IDC_MAX_LENGTH = 1067,
        IDC_LENGTH = 1158,
        IDC_MAX_WIDTH = 1025,
        IDC_WIDTH = 1019,
        IDC_CUT_OFFSET = 1015,
        IDC_CUT = 1082,
        IDC_PRINT_START = 1018,
        IDC_START = 1157,
        IDC_TICKET1 = 1083,
        IDC_TICKET2 = 1017,
        IDC_TICKET3 = 1016,
        IDC_CLOSE_MARK = 1014,
        IDC_OPEN_MARK = 1023,
    };

    // model: the printer model the distances are for; offset: the opener's remembered offset
    // (config/black_mark.h), which the dialog reads and replaces.
    CBlackMark(LinkManager& links, int model, BlmOffset& offset, QWidget* parent = nullptr);

    // The menu and button command: runs the dialog modally over the links given.
    static int Open(QWidget* parent, LinkManager& links, int model, BlmOffset& offset);

    // Dialog values, in millimetres.
    int m_nX = 20;   // cut offset, 0..1000
    int m_nL = 300;  // maximum length, 50..500
    int m_nP = 20;   // print start, any
    int m_nD = 0;    // 0 feed direction, 1 back paper direction
    int m_nW = 10;   // maximum mark width, 3..30

protected:
    void exchangeFields(FieldExchange& exchange) override;

private:
    void createControls();
    void OnInitDialog();
    void OnCloseBlackMark();
    void OnOpenBlackMark();
    void OnMaxLength();
    void OnMaxWidth();
    void OnCutOffset();
    void OnPrintStart();
    void OnTicket(int ticket);

    LinkManager& m_links;
    int m_model;
    BlmOffset& m_offset;
};
