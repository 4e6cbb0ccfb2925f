#include "toolkit/Component.h"

#include <typeinfo>

#include "toolkit/Exception.h"

std::string TObject::ClassName() const {
  // The compiler spells a class of the global namespace as the length of its name, then the name.
  const std::string spelled = typeid(*this).name();
  return spelled.substr(spelled.find_first_not_of("0123456789"));
}

void TPersistent::Assign(TPersistent* Source) {
  throw EConvertError("Cannot assign a " + (Source ? Source->ClassName() : "nil") + " to a " +
                      ClassName());
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) FComponents.pop_back();
}
