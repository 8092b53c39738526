#pragma once
// Qt's own texts (file dialogs, standard buttons, the overwrite question) in Japanese:
// the translations of Debian's qt6-translations-l10n ("qtbase_ja").

namespace pf {

// Installs the Japanese translator of Qt's own texts on the application once. False
// when the translations are not installed (Qt's texts then stay English).
bool installQtTranslations();

} // namespace pf
