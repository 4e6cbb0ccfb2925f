#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls an event's handler, if it has one. The handler may replace itself meanwhile.
template <class... Parameters, class... Arguments>
void Fire(std::function<void(Parameters...)> event, Arguments&&... arguments) {
  if (event) event(std::forward<Arguments>(arguments)...);
}

// An object whose properties can be copied from another.
class TPersistent : public TObject {
 public:
  // Raises EConvertError. An override copies from the sources it knows and leaves the rest to this.
  virtual void Assign(TPersistent* Source);
};

// An object that can own others, and frees them with itself, the newest first.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner) : FOwner(owner) {}
  ~TComponent() override { DestroyComponents(); }

  TComponent* Owner() const { return FOwner; }

  // One entry of a window description: makes a component from its properties and owns it.
  template <class T>
  void Add(T*& field, const typename T::TDescription& description) {
    field = Own(std::make_unique<T>(this, description));
  }

 protected:
  template <class T>
  T* Own(std::unique_ptr<T> component) {
    T* const owned = component.get();
    FComponents.push_back(std::move(component));
    return owned;
  }

  // The owned components of class T, oldest first.
  template <class T>
  std::vector<T*> Components() const {
    std::vector<T*> found;
    for (const auto& component : FComponents) {
      if (T* const match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }

  void DestroyComponents();

 private:
  TComponent* FOwner;
  std::vector<std::unique_ptr<TComponent>> FComponents;
};
