/*
 * Checks the form's completion fields against each other and against the editor's selection.
 * Returns a message naming the first rule that is broken, or an empty string when all of them
 * hold. Outside a candidate cycle, only AttributeMode and CompletionStart are checked.
 */
#include "tags/CompletionInvariants.h"

#include "tags/AnsiText.h"

namespace pemrin {

std::string BrokenCompletionInvariant(TForm1& form) {
  if (!form.CandidateMode) {
    if (form.AttributeMode) return "AttributeMode on outside a cycle";
    if (form.CompletionStart != -1) return "CompletionStart is not -1 outside a cycle";
    return "";
  }
  // With 3 listed candidates, CandidateCount must be 4.
  if (form.CandidateCount != form.CandidateList.Count() + 1) {
    return "CandidateCount is not the number of candidates plus one";
  }
  // The index is 1-based: with 3 candidates, the valid values are 1 to 3.
  if (form.CandidateIndex < 1 || form.CandidateIndex > form.CandidateCount - 1) {
    return "CandidateIndex " + std::to_string(form.CandidateIndex) + " outside 1.." +
           std::to_string(form.CandidateCount - 1);
  }
  const Bytes& listed = form.CandidateList[form.CandidateIndex - 1];
  // With LowerCaseTags on, the candidate shown is the list entry in lower case.
  if (form.CurrentCandidate != (form.LowerCaseTags ? AnsiLower(listed) : listed)) {
    return "CurrentCandidate is not the candidate at CandidateIndex";
  }
  if (static_cast<int>(form.CurrentCandidate.size()) != form.CompletionLength) {
    return "CompletionLength is not the length of CurrentCandidate";
  }
  const EditorControl& editor = form.RichEdit1();
  if (editor.SelStart() != form.CompletionStart || editor.SelLength() != form.CompletionLength) {
    return "the shown candidate is not selected";
  }
  if (editor.SelText() != form.CurrentCandidate) return "the selection is not CurrentCandidate";
  return "";
}

}  // namespace pemrin
