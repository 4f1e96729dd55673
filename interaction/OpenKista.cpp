/*
 * Binds the chest icon's nine references by name for the scene; no touch or frame handling is
 * defined for it.
 */
#include "interaction/OpenKista.h"

NW_REGISTER_SCRIPT(OpenKista)

void OpenKista::describe(nw::Describe& d) {
  d.field("kistLock", kistLock)
      .field("pushHand", pushHand)
      .field("keyCountHolder", keyCountHolder)
      .field("KistaTrigger", KistaTrigger)
      .field("text", text)
      .field("keyPanel", keyPanel)
      .field("soundHolder", soundHolder)
      .field("endTrigger", endTrigger)
      .field("textHolder", textHolder);
}
