# The CSV files R's write.csv writes for the data table of the window for any array, read back
# by tests/arrays/test_datacsv.cpp: an L8 study of three observations a run, one missing,
# headings with a comma and a line feed. Writes tests/fixtures/arrays/csv/expected.txt (the
# observations, a run a line, "NA" for the missing one), then R's files beside it; the pandas
# files are written from expected.txt by tools/arrays_csv_reference.py.
# Usage: Rscript tools/arrays_csv_reference.R [OUT_DIR]
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) > 0) args[1] else "tests/fixtures/arrays/csv"
dir.create(out, showWarnings = FALSE, recursive = TRUE)
y <- matrix(c(20.13, 20.5, 19.9,
              20.83, 21.02, 20.61,
              21.00, NA, 21.37,
              22.35, 22.1, -0.5,
              24.03, 24.4, 23.85,
              1e-3, 25.3, 25.5,
              26.10, 26.25, 25.875,
              28.44, 28.1, 1234.5), nrow = 8, byrow = TRUE)
writeLines(apply(y, 1, function(r) paste(ifelse(is.na(r), "NA", format(r, digits = 15, trim = TRUE)),
                                          collapse = " ")), file.path(out, "expected.txt"))
df <- as.data.frame(y)
names(df) <- c("N1", "温度, 高\n2回目", "N\"3\"")
write.csv(df, file.path(out, "r_default.csv"), fileEncoding = "UTF-8")
write.csv(df, file.path(out, "r_cp932.csv"), fileEncoding = "CP932")
write.csv(df, file.path(out, "r_norownames.csv"), row.names = FALSE, fileEncoding = "UTF-8")
# A matrix without column names: "", "V1", ...
write.csv(unname(y), file.path(out, "r_matrix.csv"))
