#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/storage/db_value.h"
#include "core/util/type_name.h"

namespace Quenfold {

// Base of every row type: the integer primary key that SQLite numbers.
struct DBSchemaBase {
  int Id = 0;
};

// How a row type maps onto a table: the table is named after the type, each declared member is
// a column of that name. Row types describe their columns in a static Describe:
//   struct Score : DBSchemaBase {
//     std::string Name; int Points = 0;
//     static void Describe(TableMapping<Score>& m) { m.Column("Name", &Score::Name).Column("Points", &Score::Points); }
//   };
// A member named "Id" is the primary key; every other column whose name ends in "Id" is indexed.
template <class T>
class TableMapping {
 public:
  struct ColumnInfo {
    std::string name;
    const char* sqlType;
    bool primaryKey = false;
    std::function<DBValue(const T&)> get;
    std::function<void(T&, const DBValue&)> set;
  };

  TableMapping() : tableName(ShortTypeName(typeid(T))) {
    if constexpr (std::is_base_of_v<DBSchemaBase, T>) {
      Column("Id", &DBSchemaBase::Id);
      columns.back().primaryKey = true;
    }
    T::Describe(*this);
  }

  template <class M, class C>
  TableMapping& Column(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the row type");
    ColumnInfo column;
    column.name = std::move(name);
    column.sqlType = SqlType<M>();
    column.get = [member](const T& row) { return DBValue(row.*member); };
    column.set = [member](T& row, const DBValue& v) { Assign(row.*member, v); };
    columns.push_back(std::move(column));
    return *this;
  }

  const ColumnInfo* PrimaryKey() const {
    for (const ColumnInfo& c : columns) {
      if (c.primaryKey) return &c;
    }
    return nullptr;
  }

  const ColumnInfo* Find(std::string_view name) const;

  std::string tableName;
  std::vector<ColumnInfo> columns;

 private:
  template <class M>
  static const char* SqlType() {
    if constexpr (std::is_same_v<M, bool> || std::is_integral_v<M>) {
      return "integer";
    } else if constexpr (std::is_floating_point_v<M>) {
      return "float";
    } else {
      static_assert(std::is_same_v<M, std::string>, "columns are numbers, bools or strings");
      return "varchar";
    }
  }

  template <class M>
  static void Assign(M& target, const DBValue& v) {
    if constexpr (std::is_same_v<M, bool>) {
      target = v.AsInteger() != 0;
    } else if constexpr (std::is_integral_v<M>) {
      target = static_cast<M>(v.AsInteger());
    } else if constexpr (std::is_floating_point_v<M>) {
      target = static_cast<M>(v.AsReal());
    } else {
      target = v.AsText();
    }
  }
};

// Column names compare without regard to case, as SQLite's do.
bool SameColumnName(std::string_view a, std::string_view b);

template <class T>
const typename TableMapping<T>::ColumnInfo* TableMapping<T>::Find(std::string_view name) const {
  for (const ColumnInfo& c : columns) {
    if (SameColumnName(c.name, name)) return &c;
  }
  return nullptr;
}

}  // namespace Quenfold
