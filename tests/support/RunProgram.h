#pragma once
#include <chrono>
#include <string>
#include <vector>

// Runs a program and waits for it; returns its exit status (-1: it did not run or finish).
// Standard output and error are collected in output.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               std::string* output = nullptr,
               std::chrono::seconds timeout = std::chrono::seconds(120));
