// Colouring every tag of the document: the text colour everywhere, then the interior of each
// tag in the tag colour.

#include "app/LongWork.h"
#include "app/TForm1.h"

namespace pemrin {

void TForm1::ColorAllTags() {
  // Hidden, the editor batches the many selections and colour changes into one update.
  richEdit_.SetVisible(false);
  const int saved = richEdit_.SelStart();
  // The pass itself (each '<' with the first '>' after it; a '<' that nothing closes takes the
  // tag colour itself) is the editor's: it colours lazily, line by line as lines are shown.
  richEdit_.ColorTags(richEdit_.FontColor(), TagColor);
  richEdit_.SetSelStart(richEdit_.TextLength());
  richEdit_.ScrollCaret();
  richEdit_.SetSelStart(saved);
  richEdit_.ScrollCaret();
  richEdit_.SetVisible(true);
}

void TForm1::N1Click() {
  const LongWork work(platform_);
  SaveUiState();
  ColorAllTags();
  richEdit_.SetFocus();
  RestoreUiState();
}

}  // namespace pemrin
