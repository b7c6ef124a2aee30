#pragma once
// A process-unique address per type, cheap to compare and hash. The tag is a writable
// variable so that identical-code folding can never merge two of them.
namespace type_tag_detail {
template <typename T> struct Holder { static inline char id = 0; };
} // namespace type_tag_detail

template <typename T> const void* TypeTag() {
    return &type_tag_detail::Holder<T>::id;
}
