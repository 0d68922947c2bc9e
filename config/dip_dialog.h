#pragma once

// What the three DIP switch dialogs share: one radio pair per option in its group box, the
// choices restored from the byte last stored in Printer.ini, and the button "Setting" that
// composes the byte, stores it (before sending, whatever the result) and sends it. The
// dialogs of the families add their own controls (the P80 serial speed list, the P76E
// characters-per-line radios).

#include <span>

#include "config/dip_byte.h"
#include "config/dip_texts.h"
#include "core/settings_keys.h"
#include "ui/dialog_base.h"

class LinkManager;

class DipDialog : public DialogBase {
    Q_OBJECT

public:
    enum ControlId : int { IDC_SETTING = 1014 };

    // The choices as the dialog shows them (set from the stored byte when it opens).
    const DipChoices& choices() const { return m_choices; }

protected:
    // The language of the links' status texts, which the dialog's texts follow.
    bool chinese() const;
    struct Family {
        DipFamily family;
        const IntSetting* storedKey;
        const char* caption;
        std::span<const dip_texts::DipPair> pairs;
        const Message* settingText;
        bool roundedButton;
    };

    DipDialog(LinkManager& links, const Family& family, QWidget* parent);

    // Builds the pairs, then `extraCells` cells of the family's own (createExtraControls), then
    // the button; restores the choices and sets the texts. Called by the family's constructor.
    void build(int extraCells, int extraHeight);

    // The family's own controls in the cell at x, y (dialog units), w x h.
    virtual void createExtraControls(int x, int y, int w, int h) = 0;
    // The family's texts that follow the interface language.
    virtual void setExtraTexts() {}

    void exchangeFields(FieldExchange& exchange) override;
    virtual void exchangeExtra(FieldExchange&) {}

    DipChoices m_choices;

private:
    void OnSetting();

    LinkManager& m_links;
    Family m_family;
};
