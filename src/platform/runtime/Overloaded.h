#pragma once

// One visitor from several lambdas, for std::visit: Overloaded{[](A) {...}, [](B) {...}}.
template <class... Fn>
struct Overloaded : Fn... {
    using Fn::operator()...;
};
// Spelt out for compilers without deduction for aggregates (clang before 17).
template <class... Fn>
Overloaded(Fn...) -> Overloaded<Fn...>;
