#pragma once
// The observer pattern of the monitored drives: observers attached to a subject are told, in
// the order they were attached, that the subject has something new.
#include <cstddef>
#include <vector>

template <class Subject>
class CObserver {
public:
    virtual ~CObserver() = default;
    // Reads what it needs of subject; attaches no observers.
    virtual void Update(Subject* subject) = 0;
};

template <class Subject>
class CSubject {
public:
    // Appends observer (not owned) to the list; no check for duplicates, no removal.
    void Attach(CObserver<Subject>* observer) { observers_.push_back(observer); }

    // Every observer attached before the call, first attached first. An exception from an
    // observer leaves the later ones untold.
    void Notify()
    {
        const std::size_t count = observers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            observers_[i]->Update(static_cast<Subject*>(this));
        }
    }

protected:
    CSubject() = default;
    ~CSubject() = default;

private:
    std::vector<CObserver<Subject>*> observers_;
};
